/*
 * Supplies the run-time class data that DECLARE_DYNAMIC promises, with CDorvoListDialog as base.
 */
#include "warehouse/articles/IDlgListaArticoli.h"

IMPLEMENT_DYNAMIC(IDlgListaArticoli, CDorvoListDialog)
