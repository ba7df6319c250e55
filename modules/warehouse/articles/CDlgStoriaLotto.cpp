/*
 * Binds the shared movements dialog to the lot variant.
 */
#include "warehouse/articles/CDlgStoriaLotto.h"

IMPLEMENT_DYNAMIC(CDlgStoriaLotto, CDlgStoriaMovimenti)

namespace storia_lotto {
// Values follow the member order of SControlli; unlike the article's table, no entry is zero.
const CDlgStoriaMovimenti::SControlli kControlli = {8826, 8827, 8828, 8829, 8830, 8825, 8834, 8835,
                                                    8831, 8832, 8833, 8836, 8837, 8838, 8839, 8840};
}

CDlgStoriaLotto::CDlgStoriaLotto(QWidget* parent, CDatabase* database)
    : CDlgStoriaMovimenti(eLotto, IDD, storia_lotto::kControlli, parent, database) {}

CDlgStoriaLotto::~CDlgStoriaLotto() = default;
