-- The article types the fuel station works with: its fuels are the articles of type 4, its
-- lubricants those of type 5.
UPDATE OR INSERT INTO TIPO_ARTICOLO (ID, DESCRIZIONE) VALUES (4, 'Carburante') MATCHING (ID);
UPDATE OR INSERT INTO TIPO_ARTICOLO (ID, DESCRIZIONE) VALUES (5, 'Lubrificante') MATCHING (ID);
