#pragma once
// The article lists' registrations: the warehouse variant of the article-list factory, the
// shell's list requests 59 (the list of the module) and 66 (the articles of one type, the
// type locked) and the action "listaarticoli" of "magazzino".
namespace ListeArticoli {

void Registra();
void Rimuovi();

} // namespace ListeArticoli
