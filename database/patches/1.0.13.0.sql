-- Brings a database of version 1.0.12 to version 1.0.13.

-- The catalogue prints: one print model a kind of catalogue (reports/catalogo/).
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  VALUES (620, 'listinocategoria', 'Cataloghi/Catalogo categorie', 'catalogo/catalogo_categorie.xml', 'Le categorie del catalogo nel suo ordine, con codice e descrizione.', 0, 0, 1);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  VALUES (621, 'listinofamiglia', 'Cataloghi/Catalogo famiglie', 'catalogo/catalogo_famiglie.xml', 'Le famiglie del catalogo nel suo ordine, con codice e descrizione.', 0, 0, 1);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  VALUES (622, 'listinoarticolo', 'Cataloghi/Catalogo articoli con foto', 'catalogo/catalogo_articoli.xml', 'Gli articoli del catalogo nel suo ordine, con codice, descrizione e foto.', 0, 0, 1);

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.13.0' WHERE ID = 1;
