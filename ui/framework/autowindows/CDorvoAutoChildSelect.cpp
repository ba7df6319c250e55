/*
 * Supplies the runtime class and constructors of the selector base, leaving the handling of the id
 * to derived classes.
 */
#include "framework/autowindows/CDorvoAutoChildSelect.h"

// Dynamic but not creatable by runtime class, because the class has pure virtual methods.
IMPLEMENT_DYNAMIC(CDorvoAutoChildSelect, CDorvoChildDialog)

CDorvoAutoChildSelect::CDorvoAutoChildSelect(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(nIDTemplate, parent, database) {}

CDorvoAutoChildSelect::CDorvoAutoChildSelect(const QString& templateName, QWidget* parent,
                                             CDatabase* database)
    : CDorvoChildDialog(templateName, parent, database) {}

CDorvoAutoChildSelect::~CDorvoAutoChildSelect() = default;
