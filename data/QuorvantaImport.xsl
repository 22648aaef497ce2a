<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- The contacts read by the archive-import wizard, as a plain table in the browser. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="ISO-8859-1"/>
  <xsl:template match="/contacts">
    <html>
      <head>
        <title>Contatti da importare</title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; }
          table { border-collapse: collapse; }
          th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; vertical-align: top; }
          th { background: #dde6f3; }
        </style>
      </head>
      <body>
        <h3>Contatti da importare: <xsl:value-of select="count(contact)"/></h3>
        <table>
          <tr>
            <th>Cognome</th><th>Nome</th><th>Ragione sociale</th><th>Indirizzo</th><th>CAP</th>
            <th>Citt&#224;</th><th>Provincia</th><th>Nazione</th><th>Telefono</th><th>Fax</th>
            <th>Cellulare</th><th>Email</th><th>Privacy</th><th>Cliente</th><th>Interessi</th>
          </tr>
          <xsl:for-each select="contact">
            <tr>
              <td><xsl:value-of select="lastName"/></td>
              <td><xsl:value-of select="firstName"/></td>
              <td><xsl:value-of select="company"/></td>
              <td><xsl:value-of select="address"/></td>
              <td><xsl:value-of select="zipCode"/></td>
              <td><xsl:value-of select="city"/></td>
              <td><xsl:value-of select="province"/></td>
              <td><xsl:value-of select="country"/></td>
              <td><xsl:value-of select="phone"/></td>
              <td><xsl:value-of select="fax"/></td>
              <td><xsl:value-of select="mobile"/></td>
              <td><xsl:value-of select="email"/></td>
              <td><xsl:if test="privacy = '1'">s&#236;</xsl:if></td>
              <td><xsl:if test="customer = '1'">s&#236;</xsl:if></td>
              <td><xsl:value-of select="count(product)"/></td>
            </tr>
          </xsl:for-each>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
