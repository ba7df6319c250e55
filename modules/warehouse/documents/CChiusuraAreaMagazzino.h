#pragma once
// The warehouse and containers areas of the shell's year-end close: their options (304, 305,
// 314 to 316; 308) and their closes, run inside the shell's transaction.
#include "framework/application/IDorvoChiusuraArea.h"
#include "warehouse/documents/CProcessChiusuraMagazzino.h"
#include "warehouse/documents/CProcessChiusuraVuoti.h"

class CChiusuraAreaMagazzino : public IDorvoChiusuraArea {
public:
    CChiusuraAreaMagazzino(QWidget* owner, CDatabase* database);
    void Prepara(long idSocieta, bool annoGiaChiuso) override;
    bool GetOpzione(EOpzione opzione) const override;
    bool GetEnableOpzione(EOpzione opzione) const override;
    bool Run(CDatabase* database, const SParametri& parametri) override;

    // Registers this area and the containers' with the shell's year-end close.
    static void Registra();

private:
    CProcessChiusuraMagazzino m_process;
};

class CChiusuraAreaVuoti : public IDorvoChiusuraArea {
public:
    CChiusuraAreaVuoti(QWidget* owner, CDatabase* database);
    bool GetOpzione(EOpzione opzione) const override;
    bool GetEnableOpzione(EOpzione opzione) const override;
    bool Run(CDatabase* database, const SParametri& parametri) override;

private:
    CProcessChiusuraVuoti m_process;
};
