#pragma once
// The document of the framework's MDI windows: it carries the database its views work on and
// the module code of the views that show one module's data (-1 until set).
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
    void SetModulo(long moduleCode) { m_lModulo = moduleCode; }
    long GetModulo() const { return m_lModulo; }

private:
    CDatabase* m_pDatabase = nullptr; // not owned
    long m_lModulo = -1;
};
