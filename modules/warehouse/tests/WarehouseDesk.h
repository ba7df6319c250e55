#pragma once
// The counter screen of the tests and the benchmarks: warehouse documents and lines, its list
// made of plain text columns. The article reading and the list's values stay with each user.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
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
        for (const char* t : titoli) {
            CDorvoListColumnInfo info;
            info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
            info.cx = width;
            info.iSubItem = c;
            info.iOrder = c;
            info.m_title = QString::fromUtf8(t);
            info.m_type = CDorvoListColumnInfo::eText;
            m_List->InsertColumn(c++, info);
        }
    }
};

} // namespace warehouse_desk
