-- Brings a database of version 1.0.9 to version 1.0.10.

-- The counter reports the counter screen asks for by number (reports/banco/); a model the
-- database already holds under one of these numbers is kept.
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 216, 'banco', 'Vendita al banco/Rapporto giornaliero', 'banco/rapporto_giornaliero.xml', 'parserbanco', 7, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 216);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 262, 'banco', 'Vendita al banco/Rapporto giornaliero venduto per categoria', 'banco/venduto_categoria_giornaliero.xml', 'parserbanco', 7, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 262);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 282, 'banco', 'Vendita al banco/Rapporto periodico venduto per categoria', 'banco/venduto_categoria_periodico.xml', 'parserbanco', 27, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 282);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 294, 'banco', 'Vendita al banco/Rapporto giornaliero venduto per categoria e articoli', 'banco/venduto_categoria_articoli_giornaliero.xml', 'parserbanco', 7, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 294);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 295, 'banco', 'Vendita al banco/Rapporto periodico venduto per categoria e articoli', 'banco/venduto_categoria_articoli_periodico.xml', 'parserbanco', 27, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 295);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 267, 'banco', 'Vendita al banco/Rapporto finanziario con avanzamento', 'banco/rapporto_finanziario.xml', 'parserbanco', 27, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 267);

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.10.0' WHERE ID = 1;
