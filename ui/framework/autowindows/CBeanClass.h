#pragma once
// Base of the beans: objects that read their data from one database (not owned) and show
// their errors through the framework's message box without an owner window.
#include "platform/WinTypes.h"
#include <QString>

class CDatabase;
class CDBException;

class CBeanClass {
public:
    explicit CBeanClass(CDatabase* database = nullptr) : m_pDatabase(database) {}
    CBeanClass(const CBeanClass&) = default;
    CBeanClass& operator=(const CBeanClass&) = default;
    virtual ~CBeanClass() = default;

    CDatabase* GetDatabase() const { return m_pDatabase; }
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }

    // The framework's message box, owned by the program's main window; each returns the button
    // pressed. The help id is accepted and not used; MessageBoxA does not show the caption.
    static int AfxMessageBox(const CDBException& e);
    static int AfxMessageBox(const QString& text, UINT type = 0, UINT helpId = 0);
    static int AfxMessageBox(UINT stringId, UINT type = 0, UINT helpId = 0);
    static int MessageBoxA(const QString& text, const QString& caption, UINT type = 0);

protected:
    CDatabase* m_pDatabase;
};
