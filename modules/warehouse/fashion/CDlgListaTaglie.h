#pragma once
// The list of the sizes with their scale code, by size; filtered on one scale or not. Managed
// through CDlgTaglia, or one chosen (GetId and GetIdScala after OK).
#include "framework/lists/CDorvoListDialog.h"

class QLineEdit;

class CDlgListaTaglie : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTaglie)
public:
    enum {
        IDD = 8128,
        IDC_LISTAGLIA_SCALATAGLIE = 9175,
        IDC_LISTAGLIA_DESELEZ = 9176,
        IDC_LISTAGLIA_SELEZ = 9177
    };

    explicit CDlgListaTaglie(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetId() const { return m_strId; }
    const QString& GetIdScala() const { return m_strIdScala; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void OnListagliaSelezScalataglie();
    void OnListagliaDeselezScalataglie();

private:
    QLineEdit* m_editScala;
    QString m_strDescrizioneScala;
    QString m_strIdScala;
    QString m_strId;
};
