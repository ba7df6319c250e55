#pragma once
// "Selezione dati di stampa": the filter of the partner reports (parser "parserazienda"). The
// named parameters carry the values as typed; the condition ("parametro") names the columns
// and holds "?" markers whose values go to the report bound (GetSQLWhereValues): a code is
// read as a number, texts are compared with LIKE and their wildcards escaped.
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboProvincia.h"
#include "partners/partners/CBeanComboRegione.h"

class CExtComboBox;
class QLabel;
class QLineEdit;

class CDlgParserAzienda : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserAzienda)
public:
    static constexpr int kInfo = 6;

    explicit CDlgParserAzienda(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserAzienda() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;
    // The partner types (TIPO_AZIENDA by description) with their check boxes.
    void RiempiListaTipo();

    // "%text%" for LIKE ... ESCAPE '\': the wildcards and the escape of the text match as
    // themselves.
    static QString Contiene(const QString& text);

    CDorvoListCtrl m_listTipo;
    QLineEdit* m_editCodice;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QLabel* m_labelInfo[kInfo];
    QLineEdit* m_editInfo[kInfo];
    CExtComboBox* m_comboRegione;
    CExtComboBox* m_comboProvincia;
    CExtComboBox* m_comboAgente;
    CBeanComboRegione m_beanRegione;
    CBeanComboProvincia m_beanProvincia;
    CBeanComboCollaboratore m_beanAgente;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnRegioneChanged();
};
