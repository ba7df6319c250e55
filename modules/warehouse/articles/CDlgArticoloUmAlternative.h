#pragma once
// The further units of measure in which an article is bought or sold, each with its
// multiplying coefficient towards the article's inventory unit. Edits a copy of the article's
// list; the card takes it back after OK.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "data/warehouse/CDomainListaUmAlternativaArticolo.h"

class CDorvoListEditableCtrl;
class QLineEdit;

class CDlgArticoloUmAlternative : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgArticoloUmAlternative)
public:
    enum { IDD = 8032 };
    enum EColonna { eColUm = 0, eColCoefficiente = 1 };

    explicit CDlgArticoloUmAlternative(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgArticoloUmAlternative() override;

    void SetArticolo(const QString& codice, const QString& descrizione, const QString& um);
    // The units the dialog starts from (a copy is kept) and, after OK, the ones it ends with.
    void SetUmAlternative(const CDomainListaUmAlternativaArticolo& units) { m_units = units; }
    const CDomainListaUmAlternativaArticolo& GetUmAlternative() const { return m_units; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    void OnAggiungi();
    void OnElimina();
    void OnGestioneUnita();

    CDorvoListEditableCtrl* m_List;

private:
    QString m_strCodice;
    QString m_strDescrizione;
    QString m_strUm;
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editUm;
    CDomainListaUmAlternativaArticolo m_units;
};
