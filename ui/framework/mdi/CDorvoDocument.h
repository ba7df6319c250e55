#pragma once
// The document of the framework's MDI windows: it carries the database its views work on.
#include "platform/widgets/CDocument.h"

class CDatabase;

class CDorvoDocument : public CDocument {
    DECLARE_DYNCREATE(CDorvoDocument)
public:
    CDorvoDocument();
    ~CDorvoDocument() override;

    BOOL OnNewDocument() override;

    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    CDatabase* GetDatabase() const { return m_pDatabase; }

private:
    CDatabase* m_pDatabase = nullptr; // not owned
};
