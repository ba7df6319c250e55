#pragma once
// Base of every process (one user operation): the owner window, the connection, the
// transaction-controller rule (a process is controller from the start) and the reporting
// of errors, in a warning message box or, in console mode, on the standard error stream.
#include "dblib/CControlledTrans.h"
#include <QString>

class CDatabase;
class CDBException;
class QWidget;

class CProcessClass {
public:
    CProcessClass(QWidget* owner, CDatabase* database);
    CProcessClass(const CProcessClass& other) = default;
    CProcessClass& operator=(const CProcessClass& other) = default;
    virtual ~CProcessClass();
    // Carries out the process; false when it failed.
    virtual bool Run() = 0;

    QWidget* GetWnd() const { return m_pWnd; }
    void SetWnd(QWidget* owner) { m_pWnd = owner; }
    CDatabase* GetDatabase() const { return m_pDatabase; }
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    void SetTransController(bool controller) { m_bTransController = controller; }
    bool IsTransController() const { return m_bTransController; }
    void SetConsoleMode(bool console) { m_bConsoleMode = console; }
    bool GetConsoleMode() const { return m_bConsoleMode; }
    QString GetLastError() const { return m_strLastError; }

    // Act on the connection only when this process is the controller or `force` is true.
    void BeginControlledTrans(bool force = false);
    void CommitControlledTrans(bool force = false);
    void RollbackControlledTrans(bool force = false);

    // The value with every single quote doubled, to be put between quotes in SQL.
    static QString SetFilterParam(const QString& value);

    // The text becomes the last error and reaches the user (or the standard error stream).
    void ReportError(const CDBException& e);
    void ReportError(const QString& text);

private:
    bool m_bTransController = true;
    CControlledTrans m_trans;
    QWidget* m_pWnd = nullptr;
    CDatabase* m_pDatabase = nullptr;
    bool m_bConsoleMode = false;
    QString m_strLastError;
};
