#pragma once
// A ticket deleted with its orders, pre-bill and links through P_COMANDA_ELIMINA (the caller
// asks first). A ticket already billed (a receipt flag or a bill linked) is refused with a message:
// deleting it would leave its fiscal documents without their ticket.
#include "dblib/CProcessClass.h"

class CProcessEliminaComanda : public CProcessClass {
public:
    CProcessEliminaComanda(QWidget* owner, CDatabase* database) : CProcessClass(owner, database) {}
    CProcessEliminaComanda(const CProcessEliminaComanda& other) = default;
    CProcessEliminaComanda& operator=(const CProcessEliminaComanda& other) = default;
    ~CProcessEliminaComanda() override;
    static const QString kComandaConContoEmesso;
    void SetIdComanda(long id) { m_lIdComanda = id; }

    bool Run() override;

private:
    long m_lIdComanda = -1;
};
