-- Fixed rows that ship with every archive (run after schema.sql).

------------------------------------------------------------------------------
-- Archive options
------------------------------------------------------------------------------

-- Ten personal fields per contact; the five extra fields in use under neutral
-- names that the user renames in the options.
INSERT INTO tab_option (code, option) VALUES
    ('maxPersonalFields', '10'),
    ('contactExtraFieldNames', 'Extra1|Extra2|Extra3|Extra4|Extra5|');

------------------------------------------------------------------------------
-- Italian regions and provinces
--
-- ISTAT's list of supra-municipal territorial units as in force from 2017 until
-- at least 1 January 2025: 107 units (80 provinces, 14 metropolitan cities,
-- 6 free municipal consortia of Sicily, 4 former provinces of Friuli Venezia
-- Giulia, the autonomous provinces of Bolzano and Trento, and Sud Sardegna),
-- with Sardinia in five units (Sassari, Nuoro, Cagliari, Oristano, Sud Sardegna).
-- The later reorganisation of Sardinia into eight units is not in this list.
-- Region codes are three digits; Trentino-Alto Adige is split into its two
-- autonomous provinces, 041 Bolzano and 042 Trento.
------------------------------------------------------------------------------

INSERT INTO tab_ITRegion (IstatRegione, regione) VALUES
    ('010', 'Piemonte'),
    ('020', 'Valle d''Aosta'),
    ('030', 'Lombardia'),
    ('041', 'Provincia autonoma di Bolzano'),
    ('042', 'Provincia autonoma di Trento'),
    ('050', 'Veneto'),
    ('060', 'Friuli Venezia Giulia'),
    ('070', 'Liguria'),
    ('080', 'Emilia-Romagna'),
    ('090', 'Toscana'),
    ('100', 'Umbria'),
    ('110', 'Marche'),
    ('120', 'Lazio'),
    ('130', 'Abruzzo'),
    ('140', 'Molise'),
    ('150', 'Campania'),
    ('160', 'Puglia'),
    ('170', 'Basilicata'),
    ('180', 'Calabria'),
    ('190', 'Sicilia'),
    ('200', 'Sardegna');

INSERT INTO tab_ITProvince (Sigla, provincia, IstatRegione) VALUES
    -- Piemonte
    ('TO', 'Torino', '010'),
    ('VC', 'Vercelli', '010'),
    ('NO', 'Novara', '010'),
    ('CN', 'Cuneo', '010'),
    ('AT', 'Asti', '010'),
    ('AL', 'Alessandria', '010'),
    ('BI', 'Biella', '010'),
    ('VB', 'Verbano-Cusio-Ossola', '010'),
    -- Valle d'Aosta
    ('AO', 'Aosta', '020'),
    -- Lombardia
    ('VA', 'Varese', '030'),
    ('CO', 'Como', '030'),
    ('SO', 'Sondrio', '030'),
    ('MI', 'Milano', '030'),
    ('BG', 'Bergamo', '030'),
    ('BS', 'Brescia', '030'),
    ('PV', 'Pavia', '030'),
    ('CR', 'Cremona', '030'),
    ('MN', 'Mantova', '030'),
    ('LC', 'Lecco', '030'),
    ('LO', 'Lodi', '030'),
    ('MB', 'Monza e della Brianza', '030'),
    -- Trentino-Alto Adige
    ('BZ', 'Bolzano', '041'),
    ('TN', 'Trento', '042'),
    -- Veneto
    ('VR', 'Verona', '050'),
    ('VI', 'Vicenza', '050'),
    ('BL', 'Belluno', '050'),
    ('TV', 'Treviso', '050'),
    ('VE', 'Venezia', '050'),
    ('PD', 'Padova', '050'),
    ('RO', 'Rovigo', '050'),
    -- Friuli Venezia Giulia
    ('UD', 'Udine', '060'),
    ('GO', 'Gorizia', '060'),
    ('TS', 'Trieste', '060'),
    ('PN', 'Pordenone', '060'),
    -- Liguria
    ('IM', 'Imperia', '070'),
    ('SV', 'Savona', '070'),
    ('GE', 'Genova', '070'),
    ('SP', 'La Spezia', '070'),
    -- Emilia-Romagna
    ('PC', 'Piacenza', '080'),
    ('PR', 'Parma', '080'),
    ('RE', 'Reggio nell''Emilia', '080'),
    ('MO', 'Modena', '080'),
    ('BO', 'Bologna', '080'),
    ('FE', 'Ferrara', '080'),
    ('RA', 'Ravenna', '080'),
    ('FC', 'Forlì-Cesena', '080'),
    ('RN', 'Rimini', '080'),
    -- Toscana
    ('MS', 'Massa-Carrara', '090'),
    ('LU', 'Lucca', '090'),
    ('PT', 'Pistoia', '090'),
    ('FI', 'Firenze', '090'),
    ('LI', 'Livorno', '090'),
    ('PI', 'Pisa', '090'),
    ('AR', 'Arezzo', '090'),
    ('SI', 'Siena', '090'),
    ('GR', 'Grosseto', '090'),
    ('PO', 'Prato', '090'),
    -- Umbria
    ('PG', 'Perugia', '100'),
    ('TR', 'Terni', '100'),
    -- Marche
    ('PU', 'Pesaro e Urbino', '110'),
    ('AN', 'Ancona', '110'),
    ('MC', 'Macerata', '110'),
    ('AP', 'Ascoli Piceno', '110'),
    ('FM', 'Fermo', '110'),
    -- Lazio
    ('VT', 'Viterbo', '120'),
    ('RI', 'Rieti', '120'),
    ('RM', 'Roma', '120'),
    ('LT', 'Latina', '120'),
    ('FR', 'Frosinone', '120'),
    -- Abruzzo
    ('AQ', 'L''Aquila', '130'),
    ('TE', 'Teramo', '130'),
    ('PE', 'Pescara', '130'),
    ('CH', 'Chieti', '130'),
    -- Molise
    ('CB', 'Campobasso', '140'),
    ('IS', 'Isernia', '140'),
    -- Campania
    ('CE', 'Caserta', '150'),
    ('BN', 'Benevento', '150'),
    ('NA', 'Napoli', '150'),
    ('AV', 'Avellino', '150'),
    ('SA', 'Salerno', '150'),
    -- Puglia
    ('FG', 'Foggia', '160'),
    ('BA', 'Bari', '160'),
    ('TA', 'Taranto', '160'),
    ('BR', 'Brindisi', '160'),
    ('LE', 'Lecce', '160'),
    ('BT', 'Barletta-Andria-Trani', '160'),
    -- Basilicata
    ('PZ', 'Potenza', '170'),
    ('MT', 'Matera', '170'),
    -- Calabria
    ('CS', 'Cosenza', '180'),
    ('CZ', 'Catanzaro', '180'),
    ('RC', 'Reggio Calabria', '180'),
    ('KR', 'Crotone', '180'),
    ('VV', 'Vibo Valentia', '180'),
    -- Sicilia
    ('TP', 'Trapani', '190'),
    ('PA', 'Palermo', '190'),
    ('ME', 'Messina', '190'),
    ('AG', 'Agrigento', '190'),
    ('CL', 'Caltanissetta', '190'),
    ('EN', 'Enna', '190'),
    ('CT', 'Catania', '190'),
    ('RG', 'Ragusa', '190'),
    ('SR', 'Siracusa', '190'),
    -- Sardegna
    ('SS', 'Sassari', '200'),
    ('NU', 'Nuoro', '200'),
    ('CA', 'Cagliari', '200'),
    ('OR', 'Oristano', '200'),
    ('SU', 'Sud Sardegna', '200');

------------------------------------------------------------------------------
-- Countries, with the distinguishing signs of vehicles in international traffic
-- (the code a contact record stores; at most 3 characters).
------------------------------------------------------------------------------

INSERT INTO tab_country (nazione, sigla) VALUES
    -- Europe
    ('Albania', 'AL'),
    ('Andorra', 'AND'),
    ('Austria', 'A'),
    ('Belgio', 'B'),
    ('Bielorussia', 'BY'),
    ('Bosnia ed Erzegovina', 'BIH'),
    ('Bulgaria', 'BG'),
    ('Cipro', 'CY'),
    ('Città del Vaticano', 'V'),
    ('Croazia', 'HR'),
    ('Danimarca', 'DK'),
    ('Estonia', 'EST'),
    ('Finlandia', 'FIN'),
    ('Francia', 'F'),
    ('Germania', 'D'),
    ('Grecia', 'GR'),
    ('Irlanda', 'IRL'),
    ('Islanda', 'IS'),
    ('Italia', 'I'),
    ('Kosovo', 'RKS'),
    ('Lettonia', 'LV'),
    ('Liechtenstein', 'FL'),
    ('Lituania', 'LT'),
    ('Lussemburgo', 'L'),
    ('Macedonia del Nord', 'NMK'),
    ('Malta', 'M'),
    ('Moldavia', 'MD'),
    ('Monaco', 'MC'),
    ('Montenegro', 'MNE'),
    ('Norvegia', 'N'),
    ('Paesi Bassi', 'NL'),
    ('Polonia', 'PL'),
    ('Portogallo', 'P'),
    ('Regno Unito', 'GB'),
    ('Repubblica Ceca', 'CZ'),
    ('Romania', 'RO'),
    ('Russia', 'RUS'),
    ('San Marino', 'RSM'),
    ('Serbia', 'SRB'),
    ('Slovacchia', 'SK'),
    ('Slovenia', 'SLO'),
    ('Spagna', 'E'),
    ('Svezia', 'S'),
    ('Svizzera', 'CH'),
    ('Turchia', 'TR'),
    ('Ucraina', 'UA'),
    ('Ungheria', 'H'),
    -- Caucasus and Central Asia
    ('Armenia', 'ARM'),
    ('Azerbaigian', 'AZ'),
    ('Georgia', 'GE'),
    ('Kazakistan', 'KZ'),
    ('Uzbekistan', 'UZ'),
    -- Middle East
    ('Arabia Saudita', 'KSA'),
    ('Bahrein', 'BRN'),
    ('Emirati Arabi Uniti', 'UAE'),
    ('Giordania', 'HKJ'),
    ('Iran', 'IR'),
    ('Iraq', 'IRQ'),
    ('Israele', 'IL'),
    ('Kuwait', 'KWT'),
    ('Libano', 'RL'),
    ('Oman', 'OM'),
    ('Qatar', 'Q'),
    ('Siria', 'SYR'),
    -- Asia and Oceania
    ('Afghanistan', 'AFG'),
    ('Australia', 'AUS'),
    ('Bangladesh', 'BD'),
    ('Cambogia', 'K'),
    ('Cina', 'CHN'),
    ('Corea del Sud', 'ROK'),
    ('Filippine', 'RP'),
    ('Giappone', 'J'),
    ('India', 'IND'),
    ('Indonesia', 'RI'),
    ('Malaysia', 'MAL'),
    ('Mongolia', 'MGL'),
    ('Nepal', 'NEP'),
    ('Nuova Zelanda', 'NZ'),
    ('Pakistan', 'PK'),
    ('Singapore', 'SGP'),
    ('Sri Lanka', 'CL'),
    ('Taiwan', 'RC'),
    ('Thailandia', 'T'),
    ('Vietnam', 'VN'),
    -- Africa
    ('Algeria', 'DZ'),
    ('Angola', 'ANG'),
    ('Camerun', 'CAM'),
    ('Costa d''Avorio', 'CI'),
    ('Egitto', 'ET'),
    ('Etiopia', 'ETH'),
    ('Ghana', 'GH'),
    ('Kenya', 'EAK'),
    ('Libia', 'LAR'),
    ('Madagascar', 'RM'),
    ('Marocco', 'MA'),
    ('Mauritius', 'MS'),
    ('Mozambico', 'MOC'),
    ('Namibia', 'NAM'),
    ('Nigeria', 'WAN'),
    ('Senegal', 'SN'),
    ('Sudafrica', 'ZA'),
    ('Tanzania', 'EAT'),
    ('Tunisia', 'TN'),
    ('Uganda', 'EAU'),
    ('Zambia', 'Z'),
    ('Zimbabwe', 'ZW'),
    -- Americas
    ('Argentina', 'RA'),
    ('Bahamas', 'BS'),
    ('Barbados', 'BDS'),
    ('Bolivia', 'BOL'),
    ('Brasile', 'BR'),
    ('Canada', 'CDN'),
    ('Cile', 'RCH'),
    ('Colombia', 'CO'),
    ('Costa Rica', 'CR'),
    ('Cuba', 'C'),
    ('Ecuador', 'EC'),
    ('El Salvador', 'ES'),
    ('Giamaica', 'JA'),
    ('Guatemala', 'GCA'),
    ('Haiti', 'RH'),
    ('Messico', 'MEX'),
    ('Nicaragua', 'NIC'),
    ('Panama', 'PA'),
    ('Paraguay', 'PY'),
    ('Perù', 'PE'),
    ('Repubblica Dominicana', 'DOM'),
    ('Stati Uniti', 'USA'),
    ('Trinidad e Tobago', 'TT'),
    ('Uruguay', 'ROU'),
    ('Venezuela', 'YV');

------------------------------------------------------------------------------
-- Tasks
------------------------------------------------------------------------------

INSERT INTO tab_taskStatus (status, statusName) VALUES
    (1, 'Non iniziata'),
    (2, 'In corso'),
    (3, 'Completata'),
    (4, 'In attesa'),
    (5, 'Rinviata');

INSERT INTO tab_taskPriority (priority, priorityName) VALUES
    (1, 'Bassa'),
    (2, 'Normale'),
    (3, 'Alta');

------------------------------------------------------------------------------
-- Sales
------------------------------------------------------------------------------

INSERT INTO tab_saleType (saleTypeID, typeName) VALUES
    (1, 'Vendita diretta'),
    (2, 'Rivenditore'),
    (3, 'Online'),
    (4, 'Aggiornamento'),
    (5, 'Assistenza');

------------------------------------------------------------------------------
-- Label sheets: common A4 sheets, so that labels can be printed before the
-- user defines sheets of their own (lengths in mm).
------------------------------------------------------------------------------

INSERT INTO tab_label (code, description, nRows, nCols, cellWidth, cellHeight,
                       cellMargin, margSx, margDx, margTop, margBottom) VALUES
    ('A4 3x8 70x37', '24 etichette da 70 x 37 mm su foglio A4', 8, 3, 70, 37, 4, 0, 0, 0, 1),
    ('A4 2x8 105x37', '16 etichette da 105 x 37 mm su foglio A4', 8, 2, 105, 37, 5, 0, 0, 0, 1),
    ('A4 2x4 105x74', '8 etichette da 105 x 74 mm su foglio A4', 4, 2, 105, 74, 6, 0, 0, 0, 1);
