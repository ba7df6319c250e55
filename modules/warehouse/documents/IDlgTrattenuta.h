#pragma once
// The withholding dialog a cart opens to add a withholding line: the cart sets insert mode
// and the taxable total, and after OK reads the withholding amount (positive), its
// description and VAT code. Registered in CCarrelloDialoghi by the dialog that builds it.
#include "dblib/Decimal.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include <QString>

class IDlgTrattenuta {
public:
    virtual ~IDlgTrattenuta() = default;
    virtual void SetOperation(EDorvoWindowOperation operation) = 0;
    virtual void SetTotaleImponibile(const Decimal& imponibile) = 0;
    // IDOK or IDCANCEL.
    virtual int DoModal() = 0;
    virtual Decimal GetValoreTrattenuta() const = 0;
    virtual QString GetDescrizione() const = 0;
    virtual QString GetIdIva() const = 0;
};
