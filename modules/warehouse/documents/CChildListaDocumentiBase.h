#pragma once
// What the partner card's document and order panes share: the company, module and year
// selectors, the command buttons over a list of one partner's documents, the document
// processes on its rows and the print of the selected documents. The panes say which view they
// list, which filter they add and how they print.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QVariant>
#include <memory>

class CBeanComboModuloMagazzino;
class CBeanComboSocieta;
class CDorvoListCtrl;
class CExtComboBox;
class CODBCRecordset;
class QComboBox;
class QPushButton;

class CChildListaDocumentiBase : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
public:
    ~CChildListaDocumentiBase() override;

    void SetIdAzienda(long id) { m_lIdAzienda = id; }
    long GetIdAzienda() const { return m_lIdAzienda; }
    // The modules the installation runs; the application's by default.
    void ImpostaModuli(const QList<int>& moduli) { m_moduli = moduli; }
    long GetIdModulo() const;

    // A host that builds the pane by name hands it the partner as "idAzienda" (a long), and
    // its database after construction: the selectors read the same database as the list.
    void SetVirtualProperty(const QString& name, void* value) override;
    void* GetVirtualProperty(const QString& name) override;
    void SetDatabase(CDatabase* database) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;

    void OnInserisci();
    void OnModifica();
    void OnMostra();
    void OnElimina();
    virtual void OnStampa();
    void OnSelchangeModulo();
    // Prints the selected documents, or the list itself when none is selected.
    void StampaDocumenti();

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboModulo;
    QComboBox* m_comboAnno;
    QPushButton* m_btnInserisci;
    QPushButton* m_btnMostra;
    QPushButton* m_btnModifica;
    QPushButton* m_btnElimina;
    QPushButton* m_btnStampa;
    QPushButton* m_btnAggiorna;
    QPushButton* m_btnTotali;
    CDorvoListCtrl* m_List;

protected:
    CChildListaDocumentiBase(QWidget* parent, CDatabase* database);
    // Lays the pane out; `causale` (null for none) goes after the module selector.
    void Costruisci(QWidget* causale);
    void DoDataExchange(CDataExchange* pDX) override;

    // The view listed and the one a selected row's flags are read from.
    virtual QString Vista() const = 0;
    virtual QString VistaFlag() const = 0;
    // The columns after the first seven, and their cells.
    virtual void InserisciColonneExtra() = 0;
    virtual QString ColonneExtra() const = 0;
    virtual void CelleExtra(int row, CODBCRecordset& rs, int first) = 0;
    // The pane's WHERE and its values.
    virtual void Filtro(QString& where, QVariantList& valori) = 0;
    // Before a new document's process runs: what the pane adds to the document.
    virtual void PreparaNuovo(class CDomainDocumento& documento) { (void)documento; }
    // Refills what follows the module (the causal selector).
    virtual void ModuloCambiato() {}

    // The item data of the year selector's entry: the year, 0 for every year, -1 for none.
    long AnnoSelezionato() const;
    long SocietaSelezionata() const;
    bool LeggiRiga(int row, long idDocumento, bool insert);
    int RigaSelezionata() const;
    void OnSelezioneRiga();

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboModuloMagazzino> m_beanModulo;
    QList<int> m_moduli;
    long m_lIdAzienda = -1;
    int m_nPrecisioneTotali = 2;

private:
    QString Colonne() const;
    void Riga(int row, CODBCRecordset& rs, bool insert);
    bool RichiediRiga(int& row);
};
