#pragma once
// A child dialog (pane, page, selector) whose controls are bound to a table recordset, with
// the mandatory fields of the automatic windows.
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDorvoAutoChildDialog : public CDorvoAutoWindow<CDorvoChildDialog> {
    DECLARE_DYNAMIC(CDorvoAutoChildDialog)
public:
    explicit CDorvoAutoChildDialog(CDatabase* database = nullptr);
    CDorvoAutoChildDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CDorvoAutoChildDialog(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
};
