/*
 * Gives the article search base its construction and destruction; searching is left to derived
 * classes.
 */
#include "warehouse/documents/CProcessRicercaArticolo.h"

CProcessRicercaArticolo::CProcessRicercaArticolo(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database) {}

CProcessRicercaArticolo::~CProcessRicercaArticolo() = default;
