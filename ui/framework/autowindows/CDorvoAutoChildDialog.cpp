/*
 * Hands its three constructors on to the automatic window template, which supplies the binding
 * behaviour over CDorvoChildDialog.
 */
#include "framework/autowindows/CDorvoAutoChildDialog.h"

// The runtime class chain names CDorvoChildDialog as the base and so skips the template class in
// between.
IMPLEMENT_DYNAMIC(CDorvoAutoChildDialog, CDorvoChildDialog)

CDorvoAutoChildDialog::CDorvoAutoChildDialog(CDatabase* database) : CDorvoAutoWindow<CDorvoChildDialog>(database) {}

CDorvoAutoChildDialog::CDorvoAutoChildDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoAutoWindow<CDorvoChildDialog>(nIDTemplate, parent, database) {}

CDorvoAutoChildDialog::CDorvoAutoChildDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoAutoWindow<CDorvoChildDialog>(templateName, parent, database) {}
