#pragma once
// The own-company selector: a combo box of the companies by name (starting on the logged-in
// user's company), "..." to search, insert and choose in the company list, "X" to clear.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectSocieta : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectSocieta)
public:
    explicit CChildComboSelectSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The base's pre-load, then the whole selector enabled.
    bool OnEventPreLoad() override;

protected:
    // The company list as a picker; OK takes its choice and tells the listeners.
    void OnEventClickSelect() override;
};
