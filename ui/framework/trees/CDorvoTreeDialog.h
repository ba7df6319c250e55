#pragma once
// The base of list windows that show their records as a tree: the list window's command
// buttons, function keys, caption rule and operations (CDorvoListDialogCore), but no list of
// its own. The derived dialog lays out its own tree control, fills it in OnEventLoad and finds
// the chosen node itself; the base tests no selection and has no mouse gestures, context menu
// or saved layout.
//   - Initialisation: OnEventInitButtons, OnEventPreLoad, OnEventLoad (when load on init is
//     on; else the refresh button, F5, loads it), the title, OnEventPostLoad.
//   - Title: operation 5 "Gestione <plural>", operation 6 "Selezionare <article> <singular>"
//     when the caption was "singular/plural/article"; every other operation, 7 included, keeps
//     the caption.
//   - Commands 100-105 run their hooks while their button exists and is enabled.
//   - OK: operation 6 runs OnEventSelect then OnEventOK, operations 5 and 7 OnEventOK; the
//     dialog then closes with IDOK whatever they found. In other operations OK does nothing.
//   - Cancel closes when OnEventCancel agrees.
#include "framework/lists/CDorvoListDialogCore.h"

class CDorvoTreeDialog : public CDorvoListDialogCore {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoTreeDialog)
public:
    explicit CDorvoTreeDialog(CDatabase* database = nullptr);
    CDorvoTreeDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    CDorvoTreeDialog(const QString& templateName, QWidget* parent, CDatabase* database);
    ~CDorvoTreeDialog() override;

    virtual bool OnEventCancel() { return true; }

    void SetLoadOnInitDialog(bool load) { m_bLoadOnInitDialog = load; }

    void OnOK() override;
    void OnCancel() override;

private:
    static CRules TreeRules();
    void Init();
};
