/*
 * Defines the constructor and destructor, neither with work of its own.
 */
#include "framework/CUserAdministrator.h"

CUserAdministrator::CUserAdministrator() = default;

CUserAdministrator::~CUserAdministrator() = default;
