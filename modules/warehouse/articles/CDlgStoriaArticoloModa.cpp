/*
 * Reuses the article history with the fashion variant, for which CDlgStoriaMovimenti adds size and
 * colour columns.
 */
#include "warehouse/articles/CDlgStoriaArticoloModa.h"

IMPLEMENT_DYNAMIC(CDlgStoriaArticoloModa, CDlgStoriaArticolo)

CDlgStoriaArticoloModa::CDlgStoriaArticoloModa(QWidget* parent, CDatabase* database)
    : CDlgStoriaArticolo(eArticoloModa, parent, database) {}

CDlgStoriaArticoloModa::~CDlgStoriaArticoloModa() = default;
