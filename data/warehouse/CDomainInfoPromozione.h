#pragma once
// Four amounts the counter-sale screens keep for an article or a promotion while they apply
// promotions to a receipt (what each holds is theirs to say). Each starts at 0 with 15
// decimals; copies copy the amounts (assignment keeps the database).
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"

class CDomainInfoPromozione : public CDomainClass {
public:
    explicit CDomainInfoPromozione(CDatabase* database = nullptr) : CDomainClass(database) {}
    CDomainInfoPromozione(const CDomainInfoPromozione& other) : CDomainClass(other.GetDatabase()) {
        *this = other;
    }
    CDomainInfoPromozione& operator=(const CDomainInfoPromozione& other) {
        m_IMPORTO_1 = other.m_IMPORTO_1;
        m_IMPORTO_2 = other.m_IMPORTO_2;
        m_IMPORTO_3 = other.m_IMPORTO_3;
        m_IMPORTO_4 = other.m_IMPORTO_4;
        return *this;
    }
    ~CDomainInfoPromozione() override = default;

    Decimal m_IMPORTO_1;
    Decimal m_IMPORTO_2;
    Decimal m_IMPORTO_3;
    Decimal m_IMPORTO_4;
};
