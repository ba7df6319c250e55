#include "framework/lists/CDorvoParserDialog.h"

#include "platform/MessageBox.h"
#include "platform/TextNumbers.h"

IMPLEMENT_DYNCREATE(CDorvoParserDialog, CDorvoDialog)

CDorvoParserDialog::CDorvoParserDialog(CDatabase* database) : CDorvoDialog(database) {
    Init(database);
}

CDorvoParserDialog::CDorvoParserDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoDialog(nIDTemplate, parent, database) {
    Init(database);
}

CDorvoParserDialog::CDorvoParserDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoDialog(templateName, parent, database) {
    Init(database);
}

CDorvoParserDialog::~CDorvoParserDialog() = default;

void CDorvoParserDialog::Init(CDatabase*) {
    m_ulEnableFlag = 0;
    m_ulMandatoryFlag = 0;
    m_bAddWhereKeyword = true;
    m_strSQLWhere.clear();
    m_listSQLWhereValues.clear();
}

long CDorvoParserDialog::GetParamAsLong(const QString& name) const {
    const auto it = m_mapParams.constFind(name);
    if (it == m_mapParams.cend())
        return 0;
    return LeadingLong(it.value());
}

BOOL CDorvoParserDialog::OnInitDialog() {
    CDorvoDialog::OnInitDialog();
    setWindowTitle(m_strReportTitle + QStringLiteral("..."));
    return TRUE;
}

void CDorvoParserDialog::OnOK() {
    if (!UpdateData(TRUE) || !CheckMandatoryFields())
        return;
    // Every attempt starts from nothing.
    ResetParams();
    m_strSQLWhere.clear();
    m_listSQLWhereValues.clear();
    const bool confirmed = UpdateData(TRUE) && OnEventOK();
    if (!m_strSQLWhere.isEmpty() && m_bAddWhereKeyword)
        m_strSQLWhere.prepend(QStringLiteral("WHERE "));
    AddParam(QStringLiteral("parametro"), m_strSQLWhere);
    if (confirmed)
        EndDialog(IDOK);
}
