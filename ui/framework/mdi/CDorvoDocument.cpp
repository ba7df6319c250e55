/*
 * Adds nothing to the base's new-document step; callers set the database and module code.
 */
#include "framework/mdi/CDorvoDocument.h"

IMPLEMENT_DYNCREATE(CDorvoDocument, CDocument)

CDorvoDocument::CDorvoDocument() = default;

CDorvoDocument::~CDorvoDocument() = default;

BOOL CDorvoDocument::OnNewDocument() {
    return CDocument::OnNewDocument();
}
