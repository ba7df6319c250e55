#pragma once
// What a command says while the window or the feature it opens is not part of this version:
// "Funzione non ancora disponibile in questa versione.".
class QString;

QString TestoFunzioneNonDisponibile();
