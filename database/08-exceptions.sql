-- The error a write through a view gets when a name it gives (a province, a postal zone, a
-- site type) names no row or several: the raising statement writes the message.
CREATE EXCEPTION E_RIFERIMENTO_NOME
    'Il nome indicato non corrisponde a un solo elemento.';
