#pragma once
// The vouchers a stored sale earns: every rule of the sale's company and causal valid today
// that the sale meets is printed on the fiscal printer and recorded in BUONO_EMESSO with the
// value the printed voucher shows. The printer belongs to the caller: the process opens and
// creates it when needed and closes and destroys only what it opened and created. Run answers
// false when a voucher due was not printed or not recorded (the caller tells the user);
// vouchers printed before a failure keep their rows.
#include "dblib/CProcessClass.h"

class CDomainDocumento;
class CDomainEmissioneBuono;
class Decimal;
class IStampanteFiscale;

class CProcessEmettiBuono : public CProcessClass {
public:
    CProcessEmettiBuono(QWidget* owner, CDatabase* database);
    CProcessEmettiBuono(const CProcessEmettiBuono& other) = default;
    CProcessEmettiBuono& operator=(const CProcessEmettiBuono& other) = default;
    ~CProcessEmettiBuono() override;

    void SetStampanteFiscale(IStampanteFiscale* stampante) { m_pStampante = stampante; }
    void SetDocumento(CDomainDocumento* documento) { m_pDocumento = documento; }
    void SetPorta(long porta) { m_lPorta = porta; }

    bool Run() override;

    // Hands the process to the counter sale as its voucher issuing (the sale's other
    // processes stay as registered); Rimuovi takes it back.
    static void Registra();
    static void Rimuovi();

private:
    void Registra(const CDomainEmissioneBuono& regola, const Decimal& valore);

    IStampanteFiscale* m_pStampante = nullptr;
    CDomainDocumento* m_pDocumento = nullptr;
    long m_lPorta = 0;
};
