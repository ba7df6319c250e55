#pragma once
// The list of the size scales, by description: managed through CDlgScalaTaglie, or one chosen
// (GetId and GetDescrizione after OK).
#include "framework/lists/CDorvoListDialog.h"

class CDlgListaScaleTaglie : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaScaleTaglie)
public:
    enum { IDD = 8125 };

    explicit CDlgListaScaleTaglie(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetId() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

private:
    QString m_strDescrizione;
    QString m_strId;
};
