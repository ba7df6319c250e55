#pragma once
// "Selezione indirizzi per etichette aziende": the primary sites of the partners, narrowed by
// partner kind, by a region, province or postal zone, and by a sector or subsector; the user
// ticks the sites to print (a site of another branch can be chosen in the address cell) and
// OK hands their ids to the label list (GetCheckedId).
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "partners/partners/CBeanComboTipoSoggetto.h"
#include <QList>

class CExtComboBox;
class CSedeCompletaEtichetteSet;
class QLineEdit;
class QPushButton;

class CDlgEtichetteAziende : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgEtichetteAziende)
public:
    enum { eColRagioneSociale = 0, eColIndirizzo = 1 };

    explicit CDlgEtichetteAziende(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgEtichetteAziende() override;

    // The chosen site ids, in the list's order.
    const QList<DWORD>& GetCheckedId() const { return m_arrCheckedId; }

    // The geographic choice: kind 2 region, 3 province, 4 postal zone (-1 none), its id and name.
    void SetGeografia(int tipo, long id, const QString& nome);
    // The sector choice: the id of a sector (subsector name empty) or of a subsector.
    void SetSettore(long id, const QString& settore, const QString& sottosettore);
    // The filter "Aggiorna" reads with, and its values in order.
    QString Filtro(QVariantList& valori) const;

    bool OnEventPreLoad() override;
    bool OnEventOK() override;
    void OnEventInsertColumns();
    void GestisciElementoLista(int row, const CSedeCompletaEtichetteSet& set, bool insert);

    // "Aggiorna": the list read again with the filter.
    void OnAggiorna();
    void OnSelezionaTutti(bool check);

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl m_List;
    CExtComboBox* m_comboTipoSoggetto;
    QLineEdit* m_editGeografia;
    QLineEdit* m_editSettore;
    QLineEdit* m_editSottosettore;
    QPushButton* m_btnGeografia;
    QPushButton* m_btnCancellaGeografia;
    QPushButton* m_btnSettore;
    QPushButton* m_btnCancellaSettore;
    QPushButton* m_btnAggiorna;
    QPushButton* m_btnSelezionaTutti;
    QPushButton* m_btnDeselezionaTutti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnGeografia();
    void OnSettore();

    CBeanComboTipoSoggetto m_beanTipoSoggetto;
    int m_nTipoGeografia = -1;
    long m_lIdGeografia = -1;
    QString m_strGeografia;
    long m_lIdSettore = -1;
    QString m_strSettore;
    QString m_strSottosettore;
    QList<DWORD> m_arrCheckedId;
};
