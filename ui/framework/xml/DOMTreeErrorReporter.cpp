#include "framework/xml/DOMTreeErrorReporter.h"

#include <xercesc/sax/SAXParseException.hpp>

namespace {

QString errorText(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

} // namespace

void DOMTreeErrorReporter::warning(const xercesc::SAXParseException&) {}

void DOMTreeErrorReporter::error(const xercesc::SAXParseException& e) {
    Record(e);
}

void DOMTreeErrorReporter::fatalError(const xercesc::SAXParseException& e) {
    Record(e);
}

void DOMTreeErrorReporter::Record(const xercesc::SAXParseException& e) {
    Report(errorText(e.getSystemId()), static_cast<long>(e.getLineNumber()),
           static_cast<long>(e.getColumnNumber()), errorText(e.getMessage()));
}

void DOMTreeErrorReporter::Report(const QString& file, long line, long column, const QString& message) {
    if (!m_bSawErrors) {
        m_strFile = file;
        m_nLine = line;
        m_nColumn = column;
        m_strText = message;
    }
    m_bSawErrors = true;
}
