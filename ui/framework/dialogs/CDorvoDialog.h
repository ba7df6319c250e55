#pragma once
// The base of the framework's plain modal dialogs (login, parameter and option dialogs,
// small editors). A derived dialog overrides the OnEvent hooks, which run in a fixed order:
//   initialisation: OnEventInitButtons, OnEventPreLoad, OnEventLoad, members to controls,
//                   OnEventPostLoad;
//   OK:             controls to members; when that succeeds and OnEventOK returns true, the
//                   dialog closes with IDOK (OnEventOK is false by default: the dialog stays);
//   Cancel:         controls to members; when that succeeds and OnEventCancel returns true
//                   (the default), the dialog closes with IDCANCEL.
// The buttons IDOK and IDCANCEL get the framework's icons (11346, 11401) and "Annulla".
#include "platform/widgets/CDialog.h"
#include "framework/dialogs/CDorvoWindow.h"

class QAbstractButton;

class CDorvoDialog : public CDorvoWindow<CDialog> {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoDialog)
public:
    explicit CDorvoDialog(CDatabase* database = nullptr);
    CDorvoDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CDorvoDialog(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
    ~CDorvoDialog() override;

    // The window the dialog belongs to when it runs modal.
    void SetDialogParent(QWidget* parent);

    virtual void OnEventInitButtons();
    virtual bool OnEventPreLoad() { return false; }
    virtual bool OnEventLoad() { return false; }
    virtual bool OnEventPostLoad() { return false; }
    virtual bool OnEventOK() { return false; }
    virtual bool OnEventCancel() { return true; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The buttons IDOK and IDCANCEL once OnEventInitButtons has found them.
    QAbstractButton* m_btnOK = nullptr;
    QAbstractButton* m_btnCancel = nullptr;

private:
    void Init(CDatabase* database);
};
