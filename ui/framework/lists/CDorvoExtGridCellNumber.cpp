/*
 * Empties the thousands separator that the base number cell asks for, so digits are never grouped.
 */
#include "framework/lists/CDorvoExtGridCellNumber.h"

IMPLEMENT_DYNCREATE(CDorvoExtGridCellNumber, CObject)

CDorvoExtGridCellNumber::CDorvoExtGridCellNumber(QObject* parent) : CExtGridCellNumber(parent) {}

CDorvoExtGridCellNumber::~CDorvoExtGridCellNumber() = default;

void CDorvoExtGridCellNumber::OnQueryThousandSeparator(QString& separator) const {
    separator.clear();
}
