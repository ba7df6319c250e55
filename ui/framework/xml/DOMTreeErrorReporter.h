#pragma once
// The error handler of the template parser: it notes that errors were seen and keeps the
// first one (file, line, column, text) for the message the user gets. Warnings are ignored.
#include <QString>
#include <xercesc/sax/ErrorHandler.hpp>

class DOMTreeErrorReporter : public xercesc::ErrorHandler {
public:
    explicit DOMTreeErrorReporter(bool flag = false) : m_bFlag(flag) {}

    void warning(const xercesc::SAXParseException& e) override;
    void error(const xercesc::SAXParseException& e) override;
    void fatalError(const xercesc::SAXParseException& e) override;
    // Does nothing: a reporter serves one parse.
    void resetErrors() override {}

    bool getSawErrors() const { return m_bSawErrors; }
    // Records an error found outside the parser (the same way as the parser's own).
    void Report(const QString& file, long line, long column, const QString& text);

    QString FirstFile() const { return m_strFile; }
    long FirstLine() const { return m_nLine; }
    long FirstColumn() const { return m_nColumn; }
    QString FirstText() const { return m_strText; }

private:
    void Record(const xercesc::SAXParseException& e);

    bool m_bSawErrors = false;
    bool m_bFlag;
    QString m_strFile;
    long m_nLine = 0;
    long m_nColumn = 0;
    QString m_strText;
};
