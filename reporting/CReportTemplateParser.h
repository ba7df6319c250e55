#pragma once
// Reads a report template: an XML file that names the report grammar on its root
// (xsi:noNamespaceSchemaLocation) and is valid against it. The template is validated
// against the grammar built into the program, whatever file the template names; the
// parser reads nothing but the template itself (no DTD, external entity or schema it
// names), and a template that declares a document type is refused.
#include "reporting/XercesFwd.h"
#include <QByteArray>
#include <QString>

class CReportTemplateParser {
public:
    CReportTemplateParser();
    ~CReportTemplateParser();
    CReportTemplateParser(const CReportTemplateParser&) = delete;
    CReportTemplateParser& operator=(const CReportTemplateParser&) = delete;

    // The parsed template (the caller owns it and releases it), or null with ErrorText.
    xercesc::DOMDocument* Parse(const QString& path);
    // The message for the user about the last failed Parse.
    QString ErrorText() const { return m_strError; }

    // The built-in grammar (reports/report.xsd).
    static QByteArray Grammar();
    // Makes the XML library ready; once per process, on first use.
    static void InitializeLibrary();

private:
    QString m_strError;
};
