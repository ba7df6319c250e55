/*
 * Answers both choices with false at once, leaving the caller's id and name untouched.
 */
#include "partners/people/CollaboratorePickers.h"

#include <QString>

namespace CollaboratorePickers {

bool ScegliSocieta(QWidget*, CDatabase*, long&, QString&) {
    return false;
}

bool ScegliSede(QWidget*, CDatabase*, long, long&) {
    return false;
}

} // namespace CollaboratorePickers
