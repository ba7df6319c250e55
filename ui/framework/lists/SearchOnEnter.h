#pragma once
// Enter in any of a list window's search fields runs its search (and reaches no default button).
#include <QList>
#include <functional>

class QLineEdit;

void SearchOnEnter(const QList<QLineEdit*>& fields, std::function<void()> search);
