#pragma once
// The form of a numbering counter of one company and year: code (at most 6 characters, fixed
// once stored), series (blank or "A" to "Z"), next number (1 to 1,000,000,000), restart at
// year end, and the causals of the current module that number from it (each once). Insert and
// modify write the counter, its module membership and the links it shows in one transaction.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include <QList>

class CDorvoListCtrl;
class CExtComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgProgressivo : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgProgressivo)
public:
    enum { IDD = 8321, IDR_ACCELERATORI = 8322, ID_AGGIUNGI = 8323, ID_ELIMINA = 8324 };

    explicit CDlgProgressivo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgProgressivo() override;

    void SetId(const QString& id) { m_strId = id; }
    const QString& GetId() const { return m_strId; }
    void SetIdModulo(int id) { m_nIdModulo = id; }
    void SetSocietaID(long id) { m_lIdSocieta = id; }
    void SetAnno(long anno) { m_nAnno = int(anno); }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    BOOL OnCommand(UINT id) override;

    void InserisciColonne();
    void InizializzaCbSerie();
    void CaricaSocieta();
    void RiempiLista();
    // Writes a link per list row (throws CDBException; the caller rolls back).
    void SalvaCausali();
    void OnProgressivoCausaleNuovo();
    void OnProgressivoCausaleElimina();
    // Appends the causal, unless the list has it already (then the user is told).
    bool AggiungiCausale(long id, const QString& descrizione, const QString& tipoDocumento);

    CExtComboBox* m_comboSerie;
    CDorvoListCtrl* m_List;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QLineEdit* m_editCodice;
    QLineEdit* m_editNumero;
    QCheckBox* m_chkAzzera;
    QLineEdit* m_editNome;
    QLineEdit* m_editRagioneSociale;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ApplicaColori();
    // Writes the counter row (insert or the stored one) with its membership.
    void ScriviProgressivo(bool insert);
    // The counter (on update: the links the dialog showed dropped first) and its causal links
    // in one transaction; false (told) on a database error or, on update, a counter gone.
    bool Salva(bool insert);

    QString m_strId;
    long m_lNumero = 1;
    int m_nAzzera = 0;
    int m_nIdModulo = -1;
    long m_lIdSocieta;
    int m_nAnno;
    // The causals whose links the list showed when loaded: the only links a modify rewrites.
    QList<long> m_causaliMostrate;
};
