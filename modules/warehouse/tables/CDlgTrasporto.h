#pragma once
// The form of the transport care entries (TRASPORTO).
#include "framework/reftables/CDlgTabella.h"

class CDlgTrasporto : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTrasporto)
public:
    explicit CDlgTrasporto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return GetNumericId(); }
};
