#pragma once
// "?module=sistema&action=actionprintclass&idReport=N": prints the report of print definition
// N (table INFO_STAMPA). The definition's parameter dialog (PARSER, an action string naming a
// CDorvoParserDialog) asks the user first; then a preview window opens on a new report
// document with the template REPORT of the report folder ("Report Path"), laid out on the
// default printer. The title is the last level of PERCORSO.
#include "framework/application/CDorvoActionClass.h"

class CMultiDocTemplateEx;

class CDorvoActionPrintClass : public CDorvoActionClass {
    DECLARE_DYNCREATE(CDorvoActionPrintClass)
public:
    CDorvoActionPrintClass();
    ~CDorvoActionPrintClass() override;

    // False, with a message, for an unknown definition, a database error, a template outside
    // the report folder or one that does not load (its window closed again); true when the
    // preview is open or the user cancelled the parameter dialog.
    bool ExecuteAction() override;

    // The preview document template (11003): the report document, a child frame, the
    // report's print view. Made on the first call, kept for the process.
    static CMultiDocTemplateEx* GetDocTemplate();
    // The template's path: the folder (trimmed, "/" added when missing) followed by the
    // name; empty when the name leads outside the folder.
    static QString TemplatePath(const QString& folder, const QString& name);
};
