#pragma once
// The form of a size scale with its sizes: code, description and the sizes in an editable
// list (a row's data word is its RN, 0 for a row added here; a row deleted by the user is only
// struck out). The scale and its sizes are saved together in one transaction.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDorvoListEditableCtrl;
class QLineEdit;
class QPushButton;

class CDlgScalaTaglie : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgScalaTaglie)
public:
    enum {
        IDD = 8153,
        IDC_SCALATAGLIE_DESCRIZIONE = 9622,
        IDC_SCALATAGLIE_ID = 9623,
        IDC_SCALATAGLIE_LISTA_TAGLIE = 9624,
        IDC_SCALATAGLIE_AGGIUNGI_UNMEZZO = 9625,
    };

    explicit CDlgScalaTaglie(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgScalaTaglie() override;

    void SetId(const QString& id) { m_strId = id; }
    // A code typed elsewhere (an article's scale) may name a scale not stored yet: the form
    // opens on it and offers to insert it. Otherwise a scale not stored (deleted meanwhile
    // from another workstation) fails the load.
    void AllowNotStored() { m_bAllowNotStored = true; }
    QString GetId() const { return m_strId; }
    QString GetDescrizione() const { return m_strDescrizione; }
    CDorvoListEditableCtrl& Taglie() { return *m_pTaglie; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    int OnListItemChanging(CDorvoListCtrl* list, const NMLISTVIEW& info) override;
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnScalataglieAggiungiUnmezzo();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool LoadTaglie();
    bool NewTaglie();
    bool UpdateTaglie();

private:
    // The sizes list may change only once the scale has a code; else the user is told.
    bool CodiceMancante();
    // Inserts the scale and its sizes in one transaction; false after an error (shown).
    bool InserisciScala();
    // Inserts (insert) or rewrites the scale and its sizes; false after an error (shown).
    bool SalvaScala(bool insert);

    CDorvoListEditableCtrl* m_pTaglie;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editId;
    QPushButton* m_btnUnMezzo;
    QString m_strDescrizione;
    QString m_strId;
    bool m_bAllowNotStored = false;
};
