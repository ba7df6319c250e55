/*
 * Accepts any non-null value without changing it, so the stored number is not rescaled before the
 * cell shows it.
 */
#include "framework/lists/CDorvoExtGridCellPercentage.h"

IMPLEMENT_DYNCREATE(CDorvoExtGridCellPercentage, CObject)

CDorvoExtGridCellPercentage::CDorvoExtGridCellPercentage(QObject* parent) : CExtGridCellPercentage(parent) {}

CDorvoExtGridCellPercentage::~CDorvoExtGridCellPercentage() = default;

bool CDorvoExtGridCellPercentage::OnTextGetPrepareVariant(QVariant* value) const {
    return value != nullptr;
}
