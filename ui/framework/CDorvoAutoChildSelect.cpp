/*
 * Sets up a selector from either a template id or a template name, leaving the other at its
 * default.
 */
#include "framework/CDorvoAutoChildSelect.h"

IMPLEMENT_DYNAMIC(CDorvoAutoChildSelect, CObject)

CDorvoAutoChildSelect::CDorvoAutoChildSelect(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : QWidget(parent), m_nIDTemplate(nIDTemplate), m_pDatabase(database) {}

CDorvoAutoChildSelect::CDorvoAutoChildSelect(const QString& templateName, QWidget* parent,
                                             CDatabase* database)
    : QWidget(parent), m_strTemplateName(templateName), m_pDatabase(database) {}

CDorvoAutoChildSelect::~CDorvoAutoChildSelect() = default;

bool CDorvoAutoChildSelect::Create(UINT nIDTemplate, QWidget* parent) {
    m_nIDTemplate = nIDTemplate;
    // Reparents only on a real change, because setParent hides the widget; a null parent leaves it
    // where it is.
    if (parent && parentWidget() != parent)
        setParent(parent);
    return true;
}
