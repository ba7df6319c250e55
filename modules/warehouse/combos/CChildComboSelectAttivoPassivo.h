#pragma once
// Receivable or payable: "PASSIVO (dare)" -1, "ATTIVO (avere)" 1, after the null item when on.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectAttivoPassivo : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectAttivoPassivo)
public:
    explicit CChildComboSelectAttivoPassivo(QWidget* parent = nullptr, CDatabase* database = nullptr);

    bool Load() override;
    bool OnEventLoad() override;
};
