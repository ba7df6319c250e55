#pragma once
// The parameter dialog a transfer asks before it runs: the dialog registered for the action
// string the procedure keeps (ESPORTAZIONE.PARSER).
class CDorvoImport;
class CDorvoParserDialog;
class QWidget;

class CExchangeParserFactory {
public:
    CExchangeParserFactory() = default;
    CExchangeParserFactory(const CExchangeParserFactory&) = default;
    CExchangeParserFactory& operator=(const CExchangeParserFactory&) = default;
    virtual ~CExchangeParserFactory() = default;

    // A new dialog owned by the caller (deleted with its Delete); null without a procedure,
    // with an empty action or when nothing is registered for it. `parent` is not used.
    CDorvoParserDialog* GetParser(CDorvoImport* procedure, QWidget* parent);
};
