#pragma once
// The payment schedules linked to one document, to modify, show or delete them; a delete goes
// through the schedule delete process (refused while payments settle its instalments) and the
// row goes only once it succeeded.
#include "framework/lists/CDorvoListDialog.h"

class CDlgListaScadenzariDocumento : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaScadenzariDocumento)
public:
    enum { IDD = 8123 };

    CDlgListaScadenzariDocumento(QWidget* parent, CDatabase* database);
    ~CDlgListaScadenzariDocumento() override;

    long m_lIdDocumento = -1;
    QString m_strDescrizioneDocumento;

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    CDorvoListCtrl& List() { return m_List; }

private:
    long IdSelezionato() const;
};
