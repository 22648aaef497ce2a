-- Tables of a Quorvanta archive.
--
-- Kinds: counters are AUTOINCREMENT keys so that an id is never given out twice;
-- yes/no columns hold 0 or 1; dates are text 'YYYY-MM-DD HH:MM:SS', zero-padded, so
-- that they compare and sort as text; money is an integer of ten-thousandths
-- (12.50 is stored as 125000). Text that the program compares, searches or sorts
-- without regard to case is COLLATE NOCASE. Length limits in comments are those of
-- the windows; the archive itself does not enforce them.
--
-- References between tables are deliberately not declared as foreign keys:
-- deleting a contact, source, profession, product, version, reseller, message or
-- folder leaves the rows that point to it in place, and 0 stands for "none" or for
-- the root of a folder tree, which has no row.

------------------------------------------------------------------------------
-- Archive options
------------------------------------------------------------------------------

-- Options kept with the archive, one row per code.
CREATE TABLE tab_option (
    code   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    option TEXT
);

------------------------------------------------------------------------------
-- Contacts and their lookups
------------------------------------------------------------------------------

-- Where a contact comes from; every contact names one.
CREATE TABLE tab_contactSource (
    contactSourceID INTEGER PRIMARY KEY AUTOINCREMENT,
    name            TEXT COLLATE NOCASE,
    description     TEXT
);

-- Professions a contact may have.
CREATE TABLE tab_profession (
    professionID INTEGER PRIMARY KEY AUTOINCREMENT,
    description  TEXT COLLATE NOCASE
);

-- Title words offered by the contact card's title picker.
CREATE TABLE tab_contactTitle (
    contactTitleID INTEGER PRIMARY KEY AUTOINCREMENT,
    title          TEXT COLLATE NOCASE
);

-- Italian regions with their three-digit ISTAT codes.
CREATE TABLE tab_ITRegion (
    IstatRegione TEXT NOT NULL PRIMARY KEY,     -- 3 digits, leading zero kept
    regione      TEXT COLLATE NOCASE
);

-- Italian provinces with their two-letter codes.
CREATE TABLE tab_ITProvince (
    Sigla        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- 2 letters
    provincia    TEXT COLLATE NOCASE,
    IstatRegione TEXT                                       -- 3 digits
);
CREATE INDEX ix_ITProvince_region ON tab_ITProvince (IstatRegione);

-- Countries with their international vehicle registration codes ("I" is Italy).
CREATE TABLE tab_country (
    nazione TEXT COLLATE NOCASE,
    sigla   TEXT COLLATE NOCASE                 -- at most 3 characters; Null: never offered
);
CREATE UNIQUE INDEX ix_country_sigla ON tab_country (sigla);

-- The contact record.
CREATE TABLE tab_contact (
    contactID       INTEGER PRIMARY KEY AUTOINCREMENT,
    contactSourceID INTEGER NOT NULL,
    professionID    INTEGER NOT NULL DEFAULT 0, -- 0: no profession
    title           TEXT,
    firstName       TEXT COLLATE NOCASE,
    lastName        TEXT COLLATE NOCASE,
    company         TEXT COLLATE NOCASE,
    address         TEXT,
    zipCode         TEXT COLLATE NOCASE,        -- at most 5 characters
    city            TEXT COLLATE NOCASE,
    province        TEXT COLLATE NOCASE,        -- province code; imports may store a name
    country         TEXT COLLATE NOCASE,        -- country code, at most 3 characters
    phone           TEXT,
    phone2          TEXT,                       -- at most 50 characters
    fax             TEXT,
    mobile          TEXT,
    mobile2         TEXT,                       -- at most 50 characters
    email           TEXT COLLATE NOCASE,        -- not unique: contacts may share an address
    webUrl          TEXT,                       -- at most 255 characters
    fiscalCode      TEXT,                       -- at most 64 characters
    note            TEXT,
    genre           TEXT,                       -- "M", "F" or empty
    extra1          TEXT,
    extra2          TEXT,
    extra3          TEXT,
    extra4          TEXT,
    extra5          TEXT,
    privacy         INTEGER NOT NULL DEFAULT 0,
    customer        INTEGER NOT NULL DEFAULT 0,
    dateIn          TEXT,
    lastModified    TEXT                        -- Null until the card first saves the contact
);
-- Every index also carries contactID, so the list filtered on one value of a
-- column reads in id order without sorting. The indexes on text columns are
-- NOCASE like their columns and serve prefix searches as ranges.
CREATE INDEX ix_contact_source     ON tab_contact (contactSourceID);
CREATE INDEX ix_contact_profession ON tab_contact (professionID);
CREATE INDEX ix_contact_lastName   ON tab_contact (lastName, firstName);
-- The list sorted by last name: ties go by contactID, which the index above keeps in
-- first-name order, so the list reads its pages by key from this one.
CREATE INDEX ix_contact_lastNameSort ON tab_contact (lastName);
CREATE INDEX ix_contact_firstName  ON tab_contact (firstName);
CREATE INDEX ix_contact_company    ON tab_contact (company);
CREATE INDEX ix_contact_zipCode    ON tab_contact (zipCode);
CREATE INDEX ix_contact_city       ON tab_contact (city);
CREATE INDEX ix_contact_province   ON tab_contact (province);
CREATE INDEX ix_contact_email      ON tab_contact (email);
CREATE INDEX ix_contact_modified   ON tab_contact (lastModified);

-- Products a contact is interested in, one row per contact and product.
CREATE TABLE tab_contactProducts (
    contactID INTEGER NOT NULL,
    productID INTEGER NOT NULL
);
CREATE INDEX ix_contactProducts_contact ON tab_contactProducts (contactID);
CREATE INDEX ix_contactProducts_product ON tab_contactProducts (productID, contactID);

-- Free name and value pairs of one contact; the key keeps them in the order written.
CREATE TABLE tab_contactPersonalField (
    contactPersonalFieldID INTEGER PRIMARY KEY AUTOINCREMENT,
    contactID              INTEGER NOT NULL,
    name                   TEXT,                -- at most 50 characters
    content                TEXT                 -- at most 255 characters
);
CREATE INDEX ix_contactPersonalField_contact ON tab_contactPersonalField (contactID);

-- The reminder of a contact (the card keeps at most one per contact).
CREATE TABLE tab_contactAlarm (
    contactAlarmID INTEGER PRIMARY KEY AUTOINCREMENT,
    contactID      INTEGER NOT NULL,
    subject        TEXT,
    result         TEXT,
    alarmOn        INTEGER NOT NULL DEFAULT 0,
    alarmDate      TEXT
);
CREATE INDEX ix_contactAlarm_contact ON tab_contactAlarm (contactID);
-- The reminder check runs every few seconds on "alarmOn <> 0 AND alarmDate < now".
CREATE INDEX ix_contactAlarm_due     ON tab_contactAlarm (alarmDate) WHERE alarmOn <> 0;

------------------------------------------------------------------------------
-- Outbox and mailing lists
------------------------------------------------------------------------------

-- Folders of the outbox; parentID 0 is the root.
CREATE TABLE tab_emailFolder (
    eMailFolderID INTEGER PRIMARY KEY AUTOINCREMENT,
    parentID      INTEGER NOT NULL DEFAULT 0,
    name          TEXT COLLATE NOCASE,
    description   TEXT
);
CREATE INDEX ix_emailFolder_parent ON tab_emailFolder (parentID, name);

-- Mailing lists; messages address a list by its name.
CREATE TABLE tab_mailingList (
    mailingListID INTEGER PRIMARY KEY AUTOINCREMENT,
    name          TEXT COLLATE NOCASE,
    description   TEXT,
    elementCount  INTEGER                       -- members at the last save of the list
);
CREATE INDEX ix_mailingList_name ON tab_mailingList (name);

-- Members of the mailing lists, one row per list and contact.
CREATE TABLE tab_contactMailingList (
    mailingListID INTEGER NOT NULL,
    contactID     INTEGER NOT NULL,
    dateIn        TEXT
);
CREATE INDEX ix_contactMailingList_list    ON tab_contactMailingList (mailingListID);
CREATE INDEX ix_contactMailingList_contact ON tab_contactMailingList (contactID);

------------------------------------------------------------------------------
-- Stored messages and send history
------------------------------------------------------------------------------

-- Stored outgoing messages.
CREATE TABLE tab_email (
    emailID       INTEGER PRIMARY KEY AUTOINCREMENT,
    eMailFolderID INTEGER,
    subject       TEXT,                         -- at most 255 characters
    body          TEXT,
    isHTML        INTEGER NOT NULL DEFAULT 0,
    senderName    TEXT,                         -- at most 64 characters
    senderEmail   TEXT,                         -- at most 64 characters
    attach        TEXT,                         -- attachment paths joined by ";"
    creationDate  TEXT,
    lastModified  TEXT,
    lastSend      TEXT
);
CREATE INDEX ix_email_folder ON tab_email (eMailFolderID, creationDate);

-- One row per message actually sent to one recipient in one send run.
CREATE TABLE tab_eMailContact (
    eMailContactID INTEGER PRIMARY KEY AUTOINCREMENT,
    eMailID        INTEGER NOT NULL,
    contactID      INTEGER NOT NULL,
    eMailRecipient TEXT COLLATE NOCASE,
    dateSend       TEXT
);
CREATE INDEX ix_eMailContact_email     ON tab_eMailContact (eMailID);
CREATE INDEX ix_eMailContact_contact   ON tab_eMailContact (contactID);
CREATE INDEX ix_eMailContact_recipient ON tab_eMailContact (eMailRecipient);

------------------------------------------------------------------------------
-- Tasks and notes
------------------------------------------------------------------------------

-- Folders of the task tree; parentID 0 is the root.
CREATE TABLE tab_taskFolder (
    taskFolderID INTEGER PRIMARY KEY AUTOINCREMENT,
    parentID     INTEGER NOT NULL DEFAULT 0,
    name         TEXT COLLATE NOCASE,
    description  TEXT
);
CREATE INDEX ix_taskFolder_parent ON tab_taskFolder (parentID, name);

-- Task status codes and their names.
CREATE TABLE tab_taskStatus (
    status     INTEGER PRIMARY KEY,
    statusName TEXT
);

-- Task priority codes and their names.
CREATE TABLE tab_taskPriority (
    priority     INTEGER PRIMARY KEY,
    priorityName TEXT
);

-- Tasks; taskFolderID 0 is the root of the folder tree.
CREATE TABLE tab_task (
    taskID               INTEGER PRIMARY KEY AUTOINCREMENT,
    name                 TEXT,
    startDate            TEXT,
    endDate              TEXT,
    estimatedStartDate   TEXT,
    estimatedEndDate     TEXT,
    status               INTEGER,               -- code of tab_taskStatus
    priority             INTEGER,               -- code of tab_taskPriority
    percentComplete      INTEGER,               -- 0 to 100
    alarmOn              INTEGER NOT NULL DEFAULT 0,
    alarmDate            TEXT,
    description          TEXT,                  -- rich text (RTF)
    descriptionPlainText TEXT,
    taskFolderID         INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_task_folder ON tab_task (taskFolderID, endDate);
CREATE INDEX ix_task_due    ON tab_task (alarmDate) WHERE alarmOn <> 0;

-- Contacts linked to tasks, with a done flag and a note per link.
CREATE TABLE tab_contactTask (
    contactTaskID INTEGER PRIMARY KEY AUTOINCREMENT,
    contactID     INTEGER NOT NULL,
    TaskID        INTEGER NOT NULL,
    description   TEXT,                         -- at most 255 characters
    done          INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_contactTask_contact ON tab_contactTask (contactID, TaskID);
CREATE INDEX ix_contactTask_task    ON tab_contactTask (TaskID, done, contactID);

-- Notes.
CREATE TABLE tab_note (
    noteID   INTEGER PRIMARY KEY AUTOINCREMENT,
    content  TEXT,
    noteDate TEXT,
    color    TEXT                               -- "yellow", "white", "red", "green", "blue"
);

------------------------------------------------------------------------------
-- Products and sales
------------------------------------------------------------------------------

-- Products.
CREATE TABLE tab_product (
    productID   INTEGER PRIMARY KEY AUTOINCREMENT,
    name        TEXT COLLATE NOCASE,
    description TEXT
);

-- Versions of a product.
CREATE TABLE tab_productVersion (
    productVersionID INTEGER PRIMARY KEY AUTOINCREMENT,
    productID        INTEGER,
    majorNumber      TEXT,
    minorNumber      TEXT,
    versionDate      TEXT,
    details          TEXT,
    versionCostUSD   INTEGER                    -- money
);
CREATE INDEX ix_productVersion_product ON tab_productVersion (productID, versionDate);

-- Sale types.
CREATE TABLE tab_saleType (
    saleTypeID INTEGER PRIMARY KEY,
    typeName   TEXT
);

-- Resellers.
CREATE TABLE tab_Seller (
    SellerID  INTEGER PRIMARY KEY AUTOINCREMENT,
    company   TEXT COLLATE NOCASE,
    firstName TEXT,
    lastName  TEXT,
    address   TEXT,
    email     TEXT,
    webSite   TEXT,
    notes     TEXT
);

-- Sales: one version of a product sold to one contact.
CREATE TABLE tab_sale (
    saleID           INTEGER PRIMARY KEY AUTOINCREMENT,
    productVersionID INTEGER,
    contactID        INTEGER,
    sellerID         INTEGER,                   -- 0: no reseller
    saleTypeID       INTEGER,
    saleDate         TEXT,
    price            INTEGER,                   -- money; Null is kept apart from 0
    description      TEXT
);
CREATE INDEX ix_sale_contact ON tab_sale (contactID, saleDate);
CREATE INDEX ix_sale_date    ON tab_sale (saleDate);
CREATE INDEX ix_sale_version ON tab_sale (productVersionID, contactID);

------------------------------------------------------------------------------
-- Received mail
------------------------------------------------------------------------------

-- Sender identities and POP3 mailboxes.
CREATE TABLE tab_eMailAccount (
    accountID    INTEGER PRIMARY KEY AUTOINCREMENT,
    description  TEXT COLLATE NOCASE,
    emailName    TEXT,
    emailAddress TEXT,
    pop3Server   TEXT,
    pop3Account  TEXT,
    pop3Password TEXT                           -- POP3 login password
);

-- Local folders of received mail; parentID 0 is the root.
CREATE TABLE tab_pop3Folder (
    pop3FolderID INTEGER PRIMARY KEY AUTOINCREMENT,
    parentID     INTEGER NOT NULL DEFAULT 0,
    name         TEXT COLLATE NOCASE,
    description  TEXT
);
CREATE INDEX ix_pop3Folder_parent ON tab_pop3Folder (parentID, name);

-- Received messages kept in the archive, headers as the parser holds them.
CREATE TABLE tab_pop3 (
    pop3ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    pop3FolderID     INTEGER NOT NULL DEFAULT 0,
    "Message-ID"     TEXT,                      -- not unique
    "From"           TEXT,
    "Subject"        TEXT,
    "Date"           TEXT,                      -- the header's text, not a date
    bodyPlain        TEXT,
    bodyHTML         TEXT,
    attachmentList   TEXT,                      -- attachment paths joined by "|"
    "Return-Path"    TEXT,
    "Received"       TEXT,
    "Sender"         TEXT,
    "Reply-To"       TEXT,
    "To"             TEXT,
    "References"     TEXT,
    "MIME-Version"   TEXT,
    "Content-Type"   TEXT,
    "x-Priority"     TEXT,
    "CC"             TEXT,
    "BCC"            TEXT
);
CREATE INDEX ix_pop3_folder ON tab_pop3 (pop3FolderID);

------------------------------------------------------------------------------
-- Printing
------------------------------------------------------------------------------

-- Label-sheet types; lengths in whole millimetres.
CREATE TABLE tab_label (
    labelID     INTEGER PRIMARY KEY AUTOINCREMENT,
    code        TEXT COLLATE NOCASE,
    description TEXT,
    nRows       INTEGER,
    nCols       INTEGER,
    cellWidth   INTEGER,
    cellHeight  INTEGER,
    cellMargin  INTEGER,
    margSx      INTEGER,
    margDx      INTEGER,
    margTop     INTEGER,
    margBottom  INTEGER
);
