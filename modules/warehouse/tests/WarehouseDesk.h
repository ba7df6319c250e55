#pragma once
// The counter screen of the tests and the benchmarks: warehouse documents and lines, its list
// made of plain text columns. The article reading and the list's values stay with each user.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "framework/lists/ListColumns.h"
#include "warehouse/counter/CChildDesk.h"

#include <initializer_list>

namespace warehouse_desk {

class CWarehouseDesk : public CChildDesk {
public:
    CWarehouseDesk(QWidget* parent, CDatabase* database) : CChildDesk(parent, database) { SetIdModulo(20); }

    CDomainDocumento* AllocaDocumento() override { return new CDomainDocumentoMagazzino(GetDatabase()); }
    void RilasciaDocumento(CDomainDocumento*& d) override {
        delete d;
        d = nullptr;
    }
    CDomainVoceDocumento* AllocaVoceDocumento() override {
        return new CDomainVoceDocumentoMagazzino(GetDatabase());
    }
    void RilasciaVoceDocumento(CDomainVoceDocumento* v) override { delete v; }

protected:
    // The list's columns: one text column of `width` pixels a title, in this order.
    void InserisciColonneTesto(std::initializer_list<const char*> titoli, int width) {
        int c = 0;
        for (const char* t : titoli)
            ListColumns::Insert(*m_List, c++, {t, LVCFMT_LEFT, width, CDorvoListColumnInfo::eText});
    }
};

} // namespace warehouse_desk
