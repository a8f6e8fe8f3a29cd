<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AgencySettings</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>SMTP Server</source>
        <translation>Servidor SMTP</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Server Password</source>
        <translation>Contraseña del servidor</translation>
    </message>
    <message>
        <source>From Email Address</source>
        <translation>Correo del remitente</translation>
    </message>
    <message>
        <source>SMTP Port</source>
        <translation>Puerto SMTP</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Address (second line)</source>
        <translation>Dirección (segunda línea)</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de datos</translation>
    </message>
    <message>
        <source>Home Office /Hangar</source>
        <translation>Oficina central /Hangar</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>data folder</source>
        <translation>carpeta de datos</translation>
    </message>
    <message>
        <source>Primary (1)</source>
        <translation>Principal (1)</translation>
    </message>
    <message>
        <source>Secondary (1)</source>
        <translation>Secundaria (1)</translation>
    </message>
    <message>
        <source>Primary (2)</source>
        <translation>Principal (2)</translation>
    </message>
    <message>
        <source>Secondary (2)</source>
        <translation>Secundaria (2)</translation>
    </message>
    <message>
        <source>Cannot Save</source>
        <translation>No se puede guardar</translation>
    </message>
    <message>
        <source>Email must hold one of .com, .net, .org, .edu or .us.</source>
        <translation>El correo electrónico debe contener .com, .net, .org, .edu o .us.</translation>
    </message>
    <message>
        <source>%1 cannot hold a comma or a line break.</source>
        <translation>%1 no puede contener una coma ni un salto de línea.</translation>
    </message>
    <message>
        <source>%1 can hold at most %2 characters; it has %3.</source>
        <translation>%1 admite como máximo %2 caracteres; tiene %3.</translation>
    </message>
    <message>
        <source>The data folder&apos;s path cannot hold a comma or be longer than %1 characters.</source>
        <translation>La ruta de la carpeta de datos no puede contener una coma ni tener más de %1 caracteres.</translation>
    </message>
</context>
<context>
    <name>AircraftSheet</name>
    <message>
        <source>%1 &quot;%2&quot; is not a number; the %3 limit stays at %4.</source>
        <translation>%1 &quot;%2&quot; no es un número; el límite de %3 queda en %4.</translation>
    </message>
    <message>
        <source>takeoff</source>
        <translation>despegue</translation>
    </message>
    <message>
        <source>ramp</source>
        <translation>rampa</translation>
    </message>
    <message>
        <source>landing</source>
        <translation>aterrizaje</translation>
    </message>
    <message>
        <source>S1 &quot;%1&quot; is not a number of seats; the passengers are not counted against the seats.</source>
        <translation>S1 &quot;%1&quot; no es un número de asientos; los pasajeros no se comparan con los asientos.</translation>
    </message>
</context>
<context>
    <name>Balance</name>
    <message>
        <source>%1 %2 &quot;%3&quot; is not a number.</source>
        <translation>%1 %2 &quot;%3&quot; no es un número.</translation>
    </message>
    <message>
        <source>%1 %2 &quot;%3&quot; is below 0.</source>
        <translation>%1 %2 &quot;%3&quot; es menor que 0.</translation>
    </message>
    <message>
        <source>arm</source>
        <translation>brazo</translation>
    </message>
    <message>
        <source>fuel capacity</source>
        <translation>capacidad de combustible</translation>
    </message>
    <message>
        <source>fuel arm</source>
        <translation>brazo del combustible</translation>
    </message>
    <message>
        <source>seats</source>
        <translation>asientos</translation>
    </message>
    <message>
        <source>%1 seats &quot;%2&quot; is not a number of seats.</source>
        <translation>%1 asientos &quot;%2&quot; no es un número de asientos.</translation>
    </message>
    <message>
        <source>maximum weight</source>
        <translation>peso máximo</translation>
    </message>
    <message>
        <source>LEMAC arm</source>
        <translation>brazo del LEMAC</translation>
    </message>
    <message>
        <source>MAC length</source>
        <translation>longitud de la MAC</translation>
    </message>
    <message>
        <source>C1 MAC length &quot;%1&quot; is not above 0.</source>
        <translation>C1 longitud de la MAC &quot;%1&quot; no es mayor que 0.</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>peso</translation>
    </message>
    <message>
        <source>limit arm</source>
        <translation>brazo límite</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is neither Fwd nor Aft.</source>
        <translation>%1 &quot;%2&quot; no es Fwd ni Aft.</translation>
    </message>
    <message>
        <source>W1 has no arm.</source>
        <translation>W1 no tiene brazo.</translation>
    </message>
    <message>
        <source>%1 has no arm.</source>
        <translation>%1 no tiene brazo.</translation>
    </message>
    <message>
        <source>F6 (fuel capacity and arm) is missing.</source>
        <translation>Falta F6 (capacidad y brazo del combustible).</translation>
    </message>
    <message>
        <source>%1 and %2: two %3 points at %4.</source>
        <translation>%1 y %2: dos puntos %3 en %4.</translation>
    </message>
    <message>
        <source>Fewer than two %1 points (E1 to E40).</source>
        <translation>Menos de dos puntos %1 (E1 a E40).</translation>
    </message>
    <message>
        <source>At %1 the Fwd limit %2 lies aft of the Aft limit %3.</source>
        <translation>En %1 el límite Fwd %2 queda detrás del límite Aft %3.</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>Aterrizaje</translation>
    </message>
    <message>
        <source>ZeroFuel</source>
        <translation>Cero combustible</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Despegue</translation>
    </message>
    <message>
        <source>weight outside</source>
        <translation>peso fuera</translation>
    </message>
    <message>
        <source>within</source>
        <translation>dentro</translation>
    </message>
    <message>
        <source>OUT fwd</source>
        <translation>FUERA adel.</translation>
    </message>
    <message>
        <source>OUT aft</source>
        <translation>FUERA atrás</translation>
    </message>
    <message>
        <source>No balance data</source>
        <translation>Sin datos de balance</translation>
    </message>
    <message>
        <source>Not loaded: %1</source>
        <translation>Sin cargar: %1</translation>
    </message>
    <message>
        <source>Not seated: %1</source>
        <translation>Sin asiento: %1</translation>
    </message>
    <message>
        <source>No balance: a weight of 0 or less</source>
        <translation>Sin balance: un peso de 0 o menos</translation>
    </message>
    <message>
        <source>Out of balance: %1 CG forward of limit</source>
        <translation>Fuera de balance: CG de %1 delante del límite</translation>
    </message>
    <message>
        <source>Out of balance: %1 CG aft of limit</source>
        <translation>Fuera de balance: CG de %1 detrás del límite</translation>
    </message>
    <message>
        <source>Out of balance: %1 weight outside the envelope</source>
        <translation>Fuera de balance: peso de %1 fuera de la envolvente</translation>
    </message>
    <message>
        <source>Balance within limits</source>
        <translation>Balance dentro de límites</translation>
    </message>
</context>
<context>
    <name>ConnectionSettings</name>
    <message>
        <source>Could not save %1: the file cannot be written.</source>
        <translation>No se pudo guardar %1: no se puede escribir el archivo.</translation>
    </message>
</context>
<context>
    <name>CurlHandle</name>
    <message>
        <source>The network library libcurl could not be loaded: %1</source>
        <translation>No se pudo cargar la biblioteca de red libcurl: %1</translation>
    </message>
</context>
<context>
    <name>DataFileLock</name>
    <message>
        <source>%1 is being saved by the station %2; nothing was written. Try again in a moment.</source>
        <translation>La estación %2 está guardando %1; no se escribió nada. Intente de nuevo en un momento.</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(desconocida)</translation>
    </message>
    <message>
        <source>%1 could not be locked for saving (%2); nothing was written.</source>
        <translation>No se pudo bloquear %1 para guardarlo (%2); no se escribió nada.</translation>
    </message>
    <message>
        <source>no permission to write the lock</source>
        <translation>sin permiso para escribir el bloqueo</translation>
    </message>
    <message>
        <source>the lock could not be made</source>
        <translation>no se pudo crear el bloqueo</translation>
    </message>
</context>
<context>
    <name>DatabaseDownload</name>
    <message>
        <source>Enter the aircraft database address in Agency Setup first.</source>
        <translation>Primero ingrese la dirección de la base de datos de aeronaves en Configuración de agencia.</translation>
    </message>
    <message>
        <source>The aircraft database address must begin with https://, so that the password does not travel in the clear.</source>
        <translation>La dirección de la base de datos de aeronaves debe comenzar con https://, para que la contraseña no viaje sin cifrar.</translation>
    </message>
    <message>
        <source>The database name &quot;%1&quot; cannot name a folder of the aircraft database.</source>
        <translation>El nombre de base de datos &quot;%1&quot; no puede nombrar una carpeta de la base de datos de aeronaves.</translation>
    </message>
    <message>
        <source>The registration &quot;%1&quot; cannot name an aircraft file; it was skipped.</source>
        <translation>La matrícula &quot;%1&quot; no puede nombrar un archivo de aeronave; se omitió.</translation>
    </message>
</context>
<context>
    <name>DcsAnswers</name>
    <message>
        <source>&quot;%1&quot; is missing</source>
        <translation>falta &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is null</source>
        <translation>&quot;%1&quot; es nulo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is empty</source>
        <translation>&quot;%1&quot; está vacío</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is out of range: %2</source>
        <translation>&quot;%1&quot; está fuera de rango: %2</translation>
    </message>
    <message>
        <source>passenger %1 weight not counted: %2</source>
        <translation>peso del pasajero %1 no contado: %2</translation>
    </message>
    <message>
        <source>passenger %1 left out of the list: %2</source>
        <translation>pasajero %1 omitido de la lista: %2</translation>
    </message>
</context>
<context>
    <name>DcsCache</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 del %2</translation>
    </message>
    <message>
        <source>less than 1 min ago</source>
        <translation>hace menos de 1 min</translation>
    </message>
    <message>
        <source>%1 min ago</source>
        <translation>hace %1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min ago</source>
        <translation>hace %1 h %2 min</translation>
    </message>
    <message>
        <source>%1 d %2 h ago</source>
        <translation>hace %1 d %2 h</translation>
    </message>
    <message>
        <source>not JSON: %1</source>
        <translation>no es JSON: %1</translation>
    </message>
    <message>
        <source>not a kept answer</source>
        <translation>no es una respuesta guardada</translation>
    </message>
    <message>
        <source>not a kept answer of this version</source>
        <translation>no es una respuesta guardada de esta versión</translation>
    </message>
    <message>
        <source>a member is missing</source>
        <translation>falta un miembro</translation>
    </message>
    <message>
        <source>a date cannot be read</source>
        <translation>no se puede leer una fecha</translation>
    </message>
    <message>
        <source>No folder is set for kept DCS answers.</source>
        <translation>No hay carpeta configurada para las respuestas guardadas del DCS.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The kept DCS answer %1 could not be read (%2); it was removed.</source>
        <translation>No se pudo leer la respuesta guardada del DCS %1 (%2); se eliminó.</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>demasiado grande</translation>
    </message>
    <message>
        <source>it holds another answer</source>
        <translation>contiene otra respuesta</translation>
    </message>
</context>
<context>
    <name>DcsRequests</name>
    <message>
        <source>Error: Status %1<byte value="xd"/>
Response: %2<byte value="xd"/>
Tip: Check JSON payload or token.</source>
        <translation>Error: Estado %1<byte value="xd"/>
Respuesta: %2<byte value="xd"/>
Sugerencia: Revise el contenido JSON o el token.</translation>
    </message>
    <message>
        <source>Run-time error %1: %2<byte value="xd"/>
Tip: Run &apos;ipconfig /flushdns&apos; in CMD.</source>
        <translation>Error en tiempo de ejecución %1: %2<byte value="xd"/>
Sugerencia: Ejecute &apos;ipconfig /flushdns&apos; en CMD.</translation>
    </message>
    <message>
        <source>JSON Parse Error: %1<byte value="xd"/>
<byte value="xd"/>
First 500 chars of response:<byte value="xd"/>
%2</source>
        <translation>Error al leer el JSON: %1<byte value="xd"/>
<byte value="xd"/>
Primeros 500 caracteres de la respuesta:<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>The download was cancelled.</source>
        <translation>La descarga fue cancelada.</translation>
    </message>
    <message>
        <source>The download failed: the file is larger than %1 bytes.</source>
        <translation>La descarga falló: el archivo es mayor que %1 bytes.</translation>
    </message>
    <message>
        <source>The download failed: the server redirected more than %1 times.</source>
        <translation>La descarga falló: el servidor redirigió más de %1 veces.</translation>
    </message>
    <message>
        <source>The download failed: the server redirected to an address that is not allowed (a secure download never continues over http).</source>
        <translation>La descarga falló: el servidor redirigió a una dirección no permitida (una descarga segura nunca continúa por http).</translation>
    </message>
    <message>
        <source>The download failed: </source>
        <translation>La descarga falló: </translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>No se puede guardar %1: %2</translation>
    </message>
</context>
<context>
    <name>EnvelopeChart</name>
    <message>
        <source>No balance data</source>
        <translation>Sin datos de balance</translation>
    </message>
    <message>
        <source>arm</source>
        <translation>brazo</translation>
    </message>
    <message>
        <source>arm (%1)</source>
        <translation>brazo (%1)</translation>
    </message>
    <message>
        <source>weight (%1)</source>
        <translation>peso (%1)</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>The network library could not start.</source>
        <translation>No se pudo iniciar la biblioteca de red.</translation>
    </message>
    <message>
        <source>The request could not be set up: out of memory.</source>
        <translation>No se pudo preparar la solicitud: memoria insuficiente.</translation>
    </message>
    <message>
        <source>The request could not be set up: %1</source>
        <translation>No se pudo preparar la solicitud: %1</translation>
    </message>
    <message>
        <source>The answer is larger than %1 bytes.</source>
        <translation>La respuesta es mayor que %1 bytes.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelado.</translation>
    </message>
</context>
<context>
    <name>JsonConverter</name>
    <message>
        <source>an empty value</source>
        <translation>un valor vacío</translation>
    </message>
    <message>
        <source>a null value</source>
        <translation>un valor nulo</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>un booleano</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>un número</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>un texto</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>un objeto</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>una lista</translation>
    </message>
    <message>
        <source>Cannot read %1 as text</source>
        <translation>No se puede leer %1 como texto</translation>
    </message>
    <message>
        <source>Cannot read the text &quot;%1&quot; as a number</source>
        <translation>No se puede leer el texto &quot;%1&quot; como número</translation>
    </message>
    <message>
        <source>Cannot read %1 as a number</source>
        <translation>No se puede leer %1 como número</translation>
    </message>
    <message>
        <source>Cannot read %1 as true or false</source>
        <translation>No se puede leer %1 como verdadero o falso</translation>
    </message>
    <message>
        <source>Cannot look up &quot;%1&quot; in %2</source>
        <translation>No se puede buscar &quot;%1&quot; en %2</translation>
    </message>
    <message>
        <source>Cannot take position %1 of %2</source>
        <translation>No se puede tomar la posición %1 de %2</translation>
    </message>
    <message>
        <source>Expected an object, found %1</source>
        <translation>Se esperaba un objeto, se encontró %1</translation>
    </message>
    <message>
        <source>Expected an array, found %1</source>
        <translation>Se esperaba una lista, se encontró %1</translation>
    </message>
    <message>
        <source>Position %1 is outside the array of %2 values</source>
        <translation>La posición %1 está fuera de la lista de %2 valores</translation>
    </message>
    <message>
        <source>Error parsing JSON:<byte value="xd"/>
</source>
        <translation>Error al leer el JSON:<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>LoadSheet</name>
    <message>
        <source>Crew Weight must lie between -32768 and 32767.</source>
        <translation>El peso de tripulación debe estar entre -32768 y 32767.</translation>
    </message>
    <message>
        <source>Galley/Closet must lie between -2147483648 and 2147483647.</source>
        <translation>Galley/Armario debe estar entre -2147483648 y 2147483647.</translation>
    </message>
    <message>
        <source>limited by ZeroFuel Weight</source>
        <translation>limitado por el peso cero combustible</translation>
    </message>
    <message>
        <source>limited by Takeoff Weight</source>
        <translation>limitado por el peso de despegue</translation>
    </message>
    <message>
        <source>limited by Landing Weight</source>
        <translation>limitado por el peso de aterrizaje</translation>
    </message>
    <message>
        <source>limited by Ramp Weight</source>
        <translation>limitado por el peso de rampa</translation>
    </message>
    <message>
        <source>Overload</source>
        <translation>Sobrecarga</translation>
    </message>
    <message>
        <source>Underload</source>
        <translation>Carga disponible</translation>
    </message>
    <message>
        <source>Basic Empty Weight</source>
        <translation>Peso básico vacío</translation>
    </message>
    <message>
        <source>Crew Weight</source>
        <translation>Peso tripulación</translation>
    </message>
    <message>
        <source>Galley/Closet</source>
        <translation>Galley/Armario</translation>
    </message>
    <message>
        <source>Pax Weight</source>
        <translation>Peso pasajeros</translation>
    </message>
    <message>
        <source>Bag Weight</source>
        <translation>Peso equipaje</translation>
    </message>
    <message>
        <source>Addtl Weight</source>
        <translation>Peso adicional</translation>
    </message>
    <message>
        <source>Rush Bags</source>
        <translation>Equipaje rezagado</translation>
    </message>
    <message>
        <source>ZeroFuel Weight</source>
        <translation>Peso cero combustible</translation>
    </message>
    <message>
        <source>Fuel Weight</source>
        <translation>Peso combustible</translation>
    </message>
    <message>
        <source>Ramp Weight</source>
        <translation>Peso de rampa</translation>
    </message>
    <message>
        <source>Taxi Burn</source>
        <translation>Consumo en rodaje</translation>
    </message>
    <message>
        <source>Takeoff Weight</source>
        <translation>Peso de despegue</translation>
    </message>
    <message>
        <source>Enroute Fuel </source>
        <translation>Combustible en ruta </translation>
    </message>
    <message>
        <source>Landing Weight</source>
        <translation>Peso de aterrizaje</translation>
    </message>
</context>
<context>
    <name>MailSender</name>
    <message>
        <source>sender address</source>
        <translation>dirección del remitente</translation>
    </message>
    <message>
        <source>recipient list</source>
        <translation>lista de destinatarios</translation>
    </message>
    <message>
        <source>blind-copy list</source>
        <translation>lista de copia oculta</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>asunto</translation>
    </message>
    <message>
        <source>The %1 holds a line break; the message was not sent.</source>
        <translation>El campo %1 contiene un salto de línea; el mensaje no se envió.</translation>
    </message>
    <message>
        <source>The message identifier is not plain text.</source>
        <translation>El identificador del mensaje no es texto simple.</translation>
    </message>
    <message>
        <source>No sender address is set.</source>
        <translation>No hay dirección de remitente configurada.</translation>
    </message>
    <message>
        <source>The sender address &quot;%1&quot; is not a plain e-mail address.</source>
        <translation>La dirección del remitente &quot;%1&quot; no es una dirección de correo simple.</translation>
    </message>
    <message>
        <source>The recipient &quot;%1&quot; is not a plain e-mail address.</source>
        <translation>El destinatario &quot;%1&quot; no es una dirección de correo simple.</translation>
    </message>
    <message>
        <source>The blind-copy recipient &quot;%1&quot; is not a plain e-mail address.</source>
        <translation>El destinatario en copia oculta &quot;%1&quot; no es una dirección de correo simple.</translation>
    </message>
    <message>
        <source>The message has no recipient.</source>
        <translation>El mensaje no tiene destinatario.</translation>
    </message>
    <message>
        <source>No mail server is set.</source>
        <translation>No hay servidor de correo configurado.</translation>
    </message>
    <message>
        <source>The mail server port %1 is not a port number.</source>
        <translation>El puerto del servidor de correo %1 no es un número de puerto.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mail server name.</source>
        <translation>&quot;%1&quot; no es un nombre de servidor de correo.</translation>
    </message>
    <message>
        <source>The network library could not start.</source>
        <translation>No se pudo iniciar la biblioteca de red.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Memoria insuficiente.</translation>
    </message>
    <message>
        <source>The mail could not be set up: %1</source>
        <translation>No se pudo preparar el correo: %1</translation>
    </message>
    <message>
        <source>Cancelled; the message was not sent.</source>
        <translation>Cancelado; el mensaje no se envió.</translation>
    </message>
    <message>
        <source>The message was not sent to %1:%2: %3</source>
        <translation>El mensaje no se envió a %1:%2: %3</translation>
    </message>
</context>
<context>
    <name>MailSettings</name>
    <message>
        <source>There are no agency settings yet: enter the mail account in Agency Setup.</source>
        <translation>Aún no hay configuración de agencia: ingrese la cuenta de correo en Configuración de agencia.</translation>
    </message>
    <message>
        <source>The SMTP port &quot;%1&quot; in Agency Setup is not a number.</source>
        <translation>El puerto SMTP &quot;%1&quot; de Configuración de agencia no es un número.</translation>
    </message>
    <message>
        <source>The Authentication setting in Agency Setup is not a number.</source>
        <translation>La opción Autenticación de Configuración de agencia no es un número.</translation>
    </message>
</context>
<context>
    <name>PersonnelFile</name>
    <message>
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Aircraft Type</source>
        <translation>Tipo de aeronave</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>Número de teléfono</translation>
    </message>
    <message>
        <source>Make sure AC Type and Position are selected </source>
        <translation>Asegúrese de seleccionar el tipo de aeronave y la función </translation>
    </message>
    <message>
        <source>Make sure a Station is entered</source>
        <translation>Asegúrese de ingresar una estación</translation>
    </message>
    <message>
        <source>Make sure a cell number is entered</source>
        <translation>Asegúrese de ingresar un número de celular</translation>
    </message>
    <message>
        <source>Make sure an email is entered</source>
        <translation>Asegúrese de ingresar un correo electrónico</translation>
    </message>
    <message>
        <source>%1 cannot hold a comma, a double quote or a line break.</source>
        <translation>%1 no puede contener una coma, comillas dobles ni un salto de línea.</translation>
    </message>
    <message>
        <source>Cannot Save</source>
        <translation>No se puede guardar</translation>
    </message>
    <message>
        <source>%1 can hold at most %2 characters; it has %3.</source>
        <translation>%1 admite como máximo %2 caracteres; tiene %3.</translation>
    </message>
</context>
<context>
    <name>Plausibility</name>
    <message>
        <source>%1 passengers in the manifest for %2 %3.</source>
        <translation>%1 pasajeros en el manifiesto para %2 %3.</translation>
    </message>
    <message>
        <source>seat</source>
        <translation>asiento</translation>
    </message>
    <message>
        <source>seats</source>
        <translation>asientos</translation>
    </message>
    <message>
        <source>%1: %2 %3 of bags, but no bag counted.</source>
        <translation>%1: %2 %3 de equipaje, pero ninguna pieza contada.</translation>
    </message>
    <message>
        <source>%1: %2 %3 in %4 bags, over %5 %3 a bag.</source>
        <translation>%1: %2 %3 en %4 piezas, más de %5 %3 por pieza.</translation>
    </message>
    <message>
        <source>%1 weighs %2 %3.</source>
        <translation>%1 pesa %2 %3.</translation>
    </message>
    <message>
        <source>%1 weighs %2 %3, over %4.</source>
        <translation>%1 pesa %2 %3, más de %4.</translation>
    </message>
    <message>
        <source>%1 is listed twice.</source>
        <translation>%1 figura dos veces.</translation>
    </message>
    <message>
        <source>Checked bags total %1 %3, but the passengers&apos; bags add up to %2 %3.</source>
        <translation>El equipaje documentado suma %1 %3, pero el equipaje de los pasajeros suma %2 %3.</translation>
    </message>
    <message>
        <source>Pax Weight reads %1, but the manifest&apos;s passengers weigh %2.</source>
        <translation>Peso pasajeros dice %1, pero los pasajeros del manifiesto pesan %2.</translation>
    </message>
    <message>
        <source>%1 reads &apos;%2&apos;, which counts as %3.</source>
        <translation>%1 dice &apos;%2&apos;, que cuenta como %3.</translation>
    </message>
    <message>
        <source>Fuel Weight %1 is less than Taxi Burn and Enroute Fuel together, %2.</source>
        <translation>Peso combustible %1 es menor que el consumo en rodaje y el combustible en ruta juntos, %2.</translation>
    </message>
    <message>
        <source>Fuel Weight %1 is over the fuel capacity of %2.</source>
        <translation>Peso combustible %1 supera la capacidad de combustible de %2.</translation>
    </message>
    <message>
        <source>%1 %2 is more than the take-off limit of %3.</source>
        <translation>%1 %2 supera el límite de despegue de %3.</translation>
    </message>
    <message>
        <source>%1 holds %2, over its maximum of %3.</source>
        <translation>%1 lleva %2, más que su máximo de %3.</translation>
    </message>
    <message>
        <source>%1 has %2 passengers for %3 seats.</source>
        <translation>%1 tiene %2 pasajeros para %3 asientos.</translation>
    </message>
    <message>
        <source>The zones hold %1 passengers; the manifest lists %2.</source>
        <translation>Las zonas tienen %1 pasajeros; el manifiesto lista %2.</translation>
    </message>
    <message>
        <source>Seating matters: enter the passengers of each zone.</source>
        <translation>La ubicación importa: ingrese los pasajeros de cada zona.</translation>
    </message>
    <message>
        <source>No commander (PIC) chosen.</source>
        <translation>No se eligió comandante (PIC).</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>The folder for Volantix&apos;s settings, %1, cannot be made.</source>
        <translation>No se puede crear la carpeta de configuración de Volantix, %1.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>The credential store cannot be reached (%1). Passwords and tokens are kept only until the program closes.</source>
        <translation>No se puede acceder al almacén de credenciales (%1). Las contraseñas y los tokens se guardan solo hasta que se cierre el programa.</translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation>sin respuesta en %1 ms</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>Reading %1 from the credential store failed: %2</source>
        <translation>Falló la lectura de %1 del almacén de credenciales: %2</translation>
    </message>
    <message>
        <source>Storing %1 in the credential store failed: %2</source>
        <translation>Falló el guardado de %1 en el almacén de credenciales: %2</translation>
    </message>
    <message>
        <source>Removing %1 from the credential store failed: %2</source>
        <translation>Falló la eliminación de %1 del almacén de credenciales: %2</translation>
    </message>
</context>
<context>
    <name>SheetArchive</name>
    <message>
        <source>Could not save %1: %2</source>
        <translation>No se pudo guardar %1: %2</translation>
    </message>
    <message>
        <source>Too large for a record.</source>
        <translation>Demasiado grande para un registro.</translation>
    </message>
    <message>
        <source>No data folder is set for the archive.</source>
        <translation>No hay carpeta de datos configurada para el archivo histórico.</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>no se puede crear la carpeta</translation>
    </message>
    <message>
        <source>every name up to -%1 is taken</source>
        <translation>todos los nombres hasta -%1 están ocupados</translation>
    </message>
    <message>
        <source>Unreadable: this file is not a sheet record. %1</source>
        <translation>Ilegible: este archivo no es un registro de hoja. %1</translation>
    </message>
    <message>
        <source> to </source>
        <translation> en </translation>
    </message>
    <message>
        <source>Flight %1 of %2, %3 %4, from %5</source>
        <translation>Vuelo %1 del %2, %3 %4, desde %5</translation>
    </message>
    <message>
        <source>Prepared by %1</source>
        <translation>Preparado por %1</translation>
    </message>
    <message>
        <source>Record intact: its content matches the SHA-256 kept in it.</source>
        <translation>Registro intacto: su contenido coincide con el SHA-256 guardado en él.</translation>
    </message>
    <message>
        <source>ALTERED: %1</source>
        <translation>ALTERADO: %1</translation>
    </message>
    <message>
        <source>The PDF beside it is the one written with it.</source>
        <translation>El PDF junto a él es el que se escribió con él.</translation>
    </message>
    <message>
        <source>The PDF beside it was changed since it was written.</source>
        <translation>El PDF junto a él cambió desde que se escribió.</translation>
    </message>
    <message>
        <source>The PDF written with it is missing.</source>
        <translation>Falta el PDF escrito con él.</translation>
    </message>
    <message>
        <source>No PDF was kept with it.</source>
        <translation>No se guardó ningún PDF con él.</translation>
    </message>
</context>
<context>
    <name>SheetDocument</name>
    <message>
        <source>Not loaded</source>
        <translation>Sin cargar</translation>
    </message>
    <message>
        <source>Balance holds for any seating of %1 passengers.</source>
        <translation>El balance se cumple con cualquier ubicación de %1 pasajeros.</translation>
    </message>
    <message>
        <source>Mass and Balance Document</source>
        <translation>Documento de peso y balance</translation>
    </message>
    <message>
        <source>HH:mm &apos;UTC on&apos; yyyy-MM-dd</source>
        <translation>HH:mm &apos;UTC del&apos; yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Manifest as fetched at %1, DCS not reached</source>
        <translation>Manifiesto obtenido a las %1, sin conexión con el DCS</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>no verificado</translation>
    </message>
    <message>
        <source>OVER by %1</source>
        <translation>EXCEDE por %1</translation>
    </message>
    <message>
        <source>under by %1</source>
        <translation>bajo por %1</translation>
    </message>
</context>
<context>
    <name>SheetPrinter</name>
    <message>
        <source>Document %1</source>
        <translation>Documento %1</translation>
    </message>
    <message>
        <source>Issued %1</source>
        <translation>Emitido %1</translation>
    </message>
    <message>
        <source>Flight</source>
        <translation>Vuelo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Departure</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Aircraft type</source>
        <translation>Tipo de aeronave</translation>
    </message>
    <message>
        <source>Commander (PIC)</source>
        <translation>Comandante (PIC)</translation>
    </message>
    <message>
        <source>SIC</source>
        <translation>SIC</translation>
    </message>
    <message>
        <source>Line crew</source>
        <translation>Personal de línea</translation>
    </message>
    <message>
        <source>Prepared by</source>
        <translation>Preparado por</translation>
    </message>
    <message>
        <source>Weights</source>
        <translation>Pesos</translation>
    </message>
    <message>
        <source>Weights (%1)</source>
        <translation>Pesos (%1)</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Límite</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Verificación</translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 como %2</translation>
    </message>
    <message>
        <source>* Not a number as typed; printed as typed. The sheet counts %1.</source>
        <translation>* No es un número tal como se escribió; se imprime tal cual. La hoja cuenta %1.</translation>
    </message>
    <message>
        <source>Fuel and allowed weight</source>
        <translation>Combustible y peso permitido</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>Takeoff fuel</source>
        <translation>Combustible de despegue</translation>
    </message>
    <message>
        <source>Trip fuel</source>
        <translation>Combustible de viaje</translation>
    </message>
    <message>
        <source>Allowed takeoff weight</source>
        <translation>Peso de despegue permitido</translation>
    </message>
    <message>
        <source>no limit known in the aircraft file</source>
        <translation>ningún límite conocido en el archivo de la aeronave</translation>
    </message>
    <message>
        <source>Passengers</source>
        <translation>Pasajeros</translation>
    </message>
    <message>
        <source>Passenger weight</source>
        <translation>Peso de pasajeros</translation>
    </message>
    <message>
        <source>Bags</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Bag weight</source>
        <translation>Peso de equipaje</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Balance (arm: %1)</source>
        <translation>Balance (brazo: %1)</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Momento</translation>
    </message>
    <message>
        <source>CG</source>
        <translation>CG</translation>
    </message>
    <message>
        <source>Fwd limit</source>
        <translation>Límite del.</translation>
    </message>
    <message>
        <source>Aft limit</source>
        <translation>Límite tras.</translation>
    </message>
    <message>
        <source>%MAC</source>
        <translation>%MAC</translation>
    </message>
    <message>
        <source>Passengers by zone: </source>
        <translation>Pasajeros por zona: </translation>
    </message>
    <message>
        <source>Holds: </source>
        <translation>Bodegas: </translation>
    </message>
    <message>
        <source>Warnings: %1 to check</source>
        <translation>Advertencias: %1 por revisar</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message>
        <source>Rush bags offloaded</source>
        <translation>Equipaje rezagado descargado</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Reserva</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>and %1 more passengers&apos; bags</source>
        <translation>y el equipaje de %1 pasajeros más</translation>
    </message>
    <message>
        <source>Total offloaded</source>
        <translation>Total descargado</translation>
    </message>
    <message>
        <source>Last-minute changes</source>
        <translation>Cambios de último minuto</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>By whom</source>
        <translation>Por quién</translation>
    </message>
    <message>
        <source>Commander&apos;s acceptance</source>
        <translation>Aceptación del comandante</translation>
    </message>
    <message>
        <source>%1   page 1 of 1</source>
        <translation>%1   página 1 de 1</translation>
    </message>
    <message>
        <source>The page could not be drawn.</source>
        <translation>No se pudo dibujar la página.</translation>
    </message>
    <message>
        <source>The page could not be finished.</source>
        <translation>No se pudo terminar la página.</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>No se pudo guardar %1: %2</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>Could not print the sheet: %1</source>
        <translation>No se pudo imprimir la hoja: %1</translation>
    </message>
    <message>
        <source>Print Sheet</source>
        <translation>Imprimir hoja</translation>
    </message>
</context>
<context>
    <name>SheetRecord</name>
    <message>
        <source>sent</source>
        <translation>enviado</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallido</translation>
    </message>
    <message>
        <source>printed</source>
        <translation>impreso</translation>
    </message>
    <message>
        <source>saved</source>
        <translation>guardado</translation>
    </message>
    <message>
        <source>Not JSON: %1 at byte %2.</source>
        <translation>No es JSON: %1 en el byte %2.</translation>
    </message>
    <message>
        <source>Not a sheet record.</source>
        <translation>No es un registro de hoja.</translation>
    </message>
    <message>
        <source>Not a sheet record: its action &quot;%1&quot; is none of sent, failed, printed and saved.</source>
        <translation>No es un registro de hoja: su acción &quot;%1&quot; no es sent, failed, printed ni saved.</translation>
    </message>
    <message>
        <source>The record carries no hash.</source>
        <translation>El registro no lleva hash.</translation>
    </message>
    <message>
        <source>The content no longer matches the hash stored in it.</source>
        <translation>El contenido ya no coincide con el hash guardado en él.</translation>
    </message>
    <message>
        <source>intact</source>
        <translation>intacto</translation>
    </message>
    <message>
        <source>altered</source>
        <translation>alterado</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>ilegible</translation>
    </message>
</context>
<context>
    <name>TextFiles</name>
    <message>
        <source>Could not save %1: %2</source>
        <translation>No se pudo guardar %1: %2</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <source>A new version of Volantix is available</source>
        <translation>Hay una nueva versión de Volantix disponible</translation>
    </message>
    <message>
        <source>Would you like to install? (if YES, and a new window does not popup, exit the app and go to the %1 website and select DOWNLOADS)</source>
        <translation>¿Desea instalarla? (si responde SÍ y no se abre una ventana nueva, cierre el programa, vaya al sitio web %1 y elija DESCARGAS)</translation>
    </message>
</context>
<context>
    <name>volantix::AgencyWindow</name>
    <message>
        <source>Agency Setup</source>
        <translation>Configuración de agencia</translation>
    </message>
    <message>
        <source>Enter street address</source>
        <translation>Ingrese la dirección</translation>
    </message>
    <message>
        <source>Enter your addess 2</source>
        <translation>Ingrese la dirección 2</translation>
    </message>
    <message>
        <source>Enter your City, State and Zip</source>
        <translation>Ingrese ciudad, estado y código postal</translation>
    </message>
    <message>
        <source>Enter your county name</source>
        <translation>Ingrese el nombre de su provincia</translation>
    </message>
    <message>
        <source>Enter your phone number</source>
        <translation>Ingrese su número de teléfono</translation>
    </message>
    <message>
        <source>Name*</source>
        <translation>Nombre*</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de datos</translation>
    </message>
    <message>
        <source>Home Office /Hangar</source>
        <translation>Oficina central /Hangar</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Email*</source>
        <translation>Correo electrónico*</translation>
    </message>
    <message>
        <source>Attendee Categories</source>
        <translation>Categorías de personal</translation>
    </message>
    <message>
        <source>Primary (1)</source>
        <translation>Principal (1)</translation>
    </message>
    <message>
        <source>Secondary (1)</source>
        <translation>Secundaria (1)</translation>
    </message>
    <message>
        <source>Primary (2)</source>
        <translation>Principal (2)</translation>
    </message>
    <message>
        <source>Secondary (2)</source>
        <translation>Secundaria (2)</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Conexiones</translation>
    </message>
    <message>
        <source>Scheme and host of the DCS web API, for example https://dcs.example.com</source>
        <translation>Esquema y servidor de la API web del DCS, por ejemplo https://dcs.example.com</translation>
    </message>
    <message>
        <source>Kept in the credential store</source>
        <translation>Se guarda en el almacén de credenciales</translation>
    </message>
    <message>
        <source>Host of the maker&apos;s web site, for the version check</source>
        <translation>Servidor del sitio web del fabricante, para verificar la versión</translation>
    </message>
    <message>
        <source>Address of the aircraft database folder, ending in /Skyfolio/Users/</source>
        <translation>Dirección de la carpeta de la base de datos de aeronaves, terminada en /Skyfolio/Users/</translation>
    </message>
    <message>
        <source>Extra trusted certificates (PEM), beside the system&apos;s</source>
        <translation>Certificados de confianza adicionales (PEM), además de los del sistema</translation>
    </message>
    <message>
        <source>The agent&apos;s name, printed on the sheet as &quot;Prepared by&quot;</source>
        <translation>El nombre del agente, impreso en la hoja como &quot;Preparado por&quot;</translation>
    </message>
    <message>
        <source>The unit of every weight on the sheet, in the warnings and on the printed page; from the next flight selected on</source>
        <translation>La unidad de todos los pesos de la hoja, de las advertencias y de la página impresa; a partir del próximo vuelo seleccionado</translation>
    </message>
    <message>
        <source>DCS web API address</source>
        <translation>Dirección de la API web del DCS</translation>
    </message>
    <message>
        <source>DCS API token</source>
        <translation>Token de la API del DCS</translation>
    </message>
    <message>
        <source>Maker&apos;s web site</source>
        <translation>Sitio web del fabricante</translation>
    </message>
    <message>
        <source>Aircraft database address</source>
        <translation>Dirección de la base de datos de aeronaves</translation>
    </message>
    <message>
        <source>Aircraft database user</source>
        <translation>Usuario de la base de datos de aeronaves</translation>
    </message>
    <message>
        <source>Aircraft database password</source>
        <translation>Contraseña de la base de datos de aeronaves</translation>
    </message>
    <message>
        <source>Extra CA certificates</source>
        <translation>Certificados de CA adicionales</translation>
    </message>
    <message>
        <source>Prepared by</source>
        <translation>Preparado por</translation>
    </message>
    <message>
        <source>Weight unit</source>
        <translation>Unidad de peso</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>The language of the windows and the printed page; System follows the computer&apos;s language</source>
        <translation>El idioma de las ventanas y de la página impresa; Sistema sigue el idioma de la computadora</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>El idioma cambia en el próximo inicio.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Email / Messaging Setup (optional)</source>
        <translation>Configuración de correo / mensajería (opcional)</translation>
    </message>
    <message>
        <source>Typically mail.example.org</source>
        <translation>Normalmente mail.example.org</translation>
    </message>
    <message>
        <source>Enter even is sending does not require</source>
        <translation>Ingréselo aunque el envío no lo requiera</translation>
    </message>
    <message>
        <source>This will be the FROM address of sent messages</source>
        <translation>Será la dirección DE de los mensajes enviados</translation>
    </message>
    <message>
        <source>Normally 25 or 465</source>
        <translation>Normalmente 25 o 465</translation>
    </message>
    <message>
        <source>SMTP Server (mail.example.org)</source>
        <translation>Servidor SMTP (mail.example.org)</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Server Password</source>
        <translation>Contraseña del servidor</translation>
    </message>
    <message>
        <source>From Email Address</source>
        <translation>Correo del remitente</translation>
    </message>
    <message>
        <source>SMTP Port (465 =&gt; SSL or 587 =&gt; TLS)</source>
        <translation>Puerto SMTP (465 =&gt; SSL o 587 =&gt; TLS)</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Autenticación</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Download DB</source>
        <translation>Descargar BD</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>GUARDAR</translation>
    </message>
    <message>
        <source>Data folder: %1</source>
        <translation>Carpeta de datos: %1</translation>
    </message>
    <message>
        <source>The drive %1 is not ready; the folder stays %2.</source>
        <translation>La unidad %1 no está lista; la carpeta sigue siendo %2.</translation>
    </message>
    <message>
        <source>The system&apos;s credential store cannot be reached: passwords and the token are kept for this session only and must be entered again at the next start.</source>
        <translation>No se puede acceder al almacén de credenciales del sistema: las contraseñas y el token se guardan solo para esta sesión y deben ingresarse de nuevo en el próximo inicio.</translation>
    </message>
    <message>
        <source>What email address should we send the test to?</source>
        <translation>¿A qué dirección de correo enviamos la prueba?</translation>
    </message>
    <message>
        <source>Use a different address than listed in this setup section.</source>
        <translation>Use una dirección distinta de las que figuran en esta sección de configuración.</translation>
    </message>
    <message>
        <source>The SMTP port must be a whole number from 1 to 65535.</source>
        <translation>El puerto SMTP debe ser un número entero de 1 a 65535.</translation>
    </message>
    <message>
        <source>Message Not Sent</source>
        <translation>Mensaje no enviado</translation>
    </message>
    <message>
        <source>There is something wrong with your email settings</source>
        <translation>Hay un problema con su configuración de correo</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>Carpeta de datos</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>volantix::BalanceView</name>
    <message>
        <source>%1 at %2: limits %3 to %4</source>
        <translation>%1 en %2: límites %3 a %4</translation>
    </message>
    <message>
        <source>CG</source>
        <translation>CG</translation>
    </message>
    <message>
        <source>CG (%1)</source>
        <translation>CG (%1)</translation>
    </message>
</context>
<context>
    <name>volantix::FlightListModel</name>
    <message>
        <source>Departure</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>Flight #</source>
        <translation>Vuelo #</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Aircraft</source>
        <translation>Aeronave</translation>
    </message>
</context>
<context>
    <name>volantix::GroupEmailPanel</name>
    <message>
        <source>Email Filter</source>
        <translation>Filtro de correo</translation>
    </message>
    <message>
        <source>PIC</source>
        <translation>PIC</translation>
    </message>
    <message>
        <source>SIC</source>
        <translation>SIC</translation>
    </message>
    <message>
        <source>Line Crew</source>
        <translation>Personal de línea</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Operaciones</translation>
    </message>
    <message>
        <source>Specific Aircraft Type</source>
        <translation>Tipo de aeronave específico</translation>
    </message>
    <message>
        <source>Any Aircraft</source>
        <translation>Cualquier aeronave</translation>
    </message>
    <message>
        <source>Specific Station</source>
        <translation>Estación específica</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Email Content</source>
        <translation>Contenido del correo</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
</context>
<context>
    <name>volantix::HistoryListModel</name>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Flight</source>
        <translation>Vuelo</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Prepared by</source>
        <translation>Preparado por</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Verificación</translation>
    </message>
</context>
<context>
    <name>volantix::HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Flight</source>
        <translation>Vuelo</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Open a record to see its sheet.</source>
        <translation>Abra un registro para ver su hoja.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 registro</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 registros</translation>
    </message>
</context>
<context>
    <name>volantix::HoldTableModel</name>
    <message>
        <source>Not loaded</source>
        <translation>Sin cargar</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Bodega</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Brazo</translation>
    </message>
</context>
<context>
    <name>volantix::MainWindow</name>
    <message>
        <source>No Aircraft</source>
        <translation>Sin aeronave</translation>
    </message>
    <message>
        <source>Baggage Manifest</source>
        <translation>Manifiesto de equipaje</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Aircraft</source>
        <translation>Aeronave</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>Departing</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Enter Flight #</source>
        <translation>Ingrese el vuelo #</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Agency Setup</source>
        <translation>Configuración de agencia</translation>
    </message>
    <message>
        <source>Personnel Setup</source>
        <translation>Configuración de personal</translation>
    </message>
    <message>
        <source>Email Report</source>
        <translation>Enviar informe</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Every sheet sent, failed, printed or saved</source>
        <translation>Cada hoja enviada, fallida, impresa o guardada</translation>
    </message>
    <message>
        <source>Aircraft Reg #</source>
        <translation>Matrícula #</translation>
    </message>
    <message>
        <source>Aircraft Type</source>
        <translation>Tipo de aeronave</translation>
    </message>
    <message>
        <source>PIC</source>
        <translation>PIC</translation>
    </message>
    <message>
        <source>SIC</source>
        <translation>SIC</translation>
    </message>
    <message>
        <source>Line Crew</source>
        <translation>Personal de línea</translation>
    </message>
    <message>
        <source>Select PIC</source>
        <translation>Elija PIC</translation>
    </message>
    <message>
        <source>Select SIC</source>
        <translation>Elija SIC</translation>
    </message>
    <message>
        <source>Select Station</source>
        <translation>Elija estación</translation>
    </message>
    <message>
        <source>Passengers</source>
        <translation>Pasajeros</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Figures of this flight to check</source>
        <translation>Cifras de este vuelo por revisar</translation>
    </message>
    <message>
        <source>To remove enter as minus</source>
        <translation>Para quitar, ingrese en negativo</translation>
    </message>
    <message>
        <source>Underload</source>
        <translation>Carga disponible</translation>
    </message>
    <message>
        <source>Over Weight if RED</source>
        <translation>Sobrepeso si está en ROJO</translation>
    </message>
    <message>
        <source>Print Sheet</source>
        <translation>Imprimir hoja</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>CG</source>
        <translation>CG</translation>
    </message>
    <message>
        <source>%MAC</source>
        <translation>%MAC</translation>
    </message>
    <message>
        <source>No flight is selected: select one in the flight list first.</source>
        <translation>No hay vuelo seleccionado: primero elija uno en la lista de vuelos.</translation>
    </message>
    <message>
        <source>Save the mass and balance document as a PDF file</source>
        <translation>Guardar el documento de peso y balance como archivo PDF</translation>
    </message>
    <message>
        <source>Mail the baggage report to the crew</source>
        <translation>Enviar el informe de equipaje a la tripulación</translation>
    </message>
    <message>
        <source>Flights</source>
        <translation>Vuelos</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Advertencias</translation>
    </message>
    <message>
        <source>%1 margin</source>
        <translation>Margen de %1</translation>
    </message>
    <message>
        <source>Passengers by zone</source>
        <translation>Pasajeros por zona</translation>
    </message>
    <message>
        <source>Holds</source>
        <translation>Bodegas</translation>
    </message>
    <message>
        <source>Envelope</source>
        <translation>Envolvente</translation>
    </message>
    <message>
        <source>CG %1</source>
        <translation>CG %1</translation>
    </message>
    <message>
        <source>%MAC %1</source>
        <translation>%MAC %1</translation>
    </message>
    <message>
        <source>Print the mass and balance document</source>
        <translation>Imprimir el documento de peso y balance</translation>
    </message>
</context>
<context>
    <name>volantix::PassengerListModel</name>
    <message>
        <source>Record</source>
        <translation>Reserva</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Inic.</translation>
    </message>
    <message>
        <source>Bags</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
</context>
<context>
    <name>volantix::PersonnelPanel</name>
    <message>
        <source>Personnel Information</source>
        <translation>Datos del personal</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Pilot Qualifications</source>
        <translation>Habilitaciones del piloto</translation>
    </message>
    <message>
        <source>Aircraft Type</source>
        <translation>Tipo de aeronave</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Carrier</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>Número de teléfono</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>This feature is currently disabled</source>
        <translation>Esta función está desactivada por ahora</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Manage Personnel</source>
        <translation>Administrar personal</translation>
    </message>
    <message>
        <source>Send Global Email</source>
        <translation>Enviar correo general</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Eliminar seleccionado</translation>
    </message>
    <message>
        <source>Select a record to delete</source>
        <translation>Seleccione un registro para eliminar</translation>
    </message>
    <message>
        <source>Delete selected record?</source>
        <translation>¿Eliminar el registro seleccionado?</translation>
    </message>
</context>
<context>
    <name>volantix::Station</name>
    <message>
        <source>The fleet list holds %1 aircraft; only the first %2 are used, %3 left out.</source>
        <translation>La lista de flota tiene %1 aeronaves; solo se usan las primeras %2, %3 quedan fuera.</translation>
    </message>
    <message>
        <source>Data folder not found: %1. Fleet, aircraft and personnel files cannot be read until it exists; choose another in Agency Setup.</source>
        <translation>No se encontró la carpeta de datos: %1. Los archivos de flota, aeronaves y personal no se pueden leer hasta que exista; elija otra en Configuración de agencia.</translation>
    </message>
    <message>
        <source>The fleet list holds %1 aircraft more than the %2 this program keeps; only the first %2 are used.</source>
        <translation>La lista de flota tiene %1 aeronaves más que las %2 que admite este programa; solo se usan las primeras %2.</translation>
    </message>
    <message>
        <source>Waiting for the DCS…</source>
        <translation>Esperando al DCS…</translation>
    </message>
    <message>
        <source>The DCS&apos;s answer was not kept for working offline: %1</source>
        <translation>La respuesta del DCS no se guardó para trabajar sin conexión: %1</translation>
    </message>
    <message>
        <source>flights as fetched at %1</source>
        <translation>vuelos obtenidos a las %1</translation>
    </message>
    <message>
        <source>manifest as fetched at %1</source>
        <translation>manifiesto obtenido a las %1</translation>
    </message>
    <message>
        <source>Offline: %1</source>
        <translation>Sin conexión: %1</translation>
    </message>
    <message>
        <source>The DCS could not be reached. Show the flights as fetched at %1 (%2)?</source>
        <translation>No se pudo conectar con el DCS. ¿Mostrar los vuelos obtenidos a las %1 (%2)?</translation>
    </message>
    <message>
        <source>The kept flight list could not be read; it was removed.</source>
        <translation>No se pudo leer la lista de vuelos guardada; se eliminó.</translation>
    </message>
    <message>
        <source>Use the manifest as fetched at %1 (%2)?</source>
        <translation>¿Usar el manifiesto obtenido a las %1 (%2)?</translation>
    </message>
    <message>
        <source>The kept manifest could not be read; it was removed.</source>
        <translation>No se pudo leer el manifiesto guardado; se eliminó.</translation>
    </message>
    <message>
        <source>The aircraft registration &quot;%1&quot; cannot name an aircraft file, so the sheet stays empty for this flight.</source>
        <translation>La matrícula &quot;%1&quot; no puede nombrar un archivo de aeronave, así que la hoja queda vacía para este vuelo.</translation>
    </message>
    <message>
        <source>The aircraft file EFB_AC_%1.cdb has values that are not numbers:
%2</source>
        <translation>El archivo de aeronave EFB_AC_%1.cdb tiene valores que no son números:
%2</translation>
    </message>
    <message>
        <source>The aircraft file EFB_AC_%1.cdb has balance rows that cannot be used, so balance is not worked out:
%2</source>
        <translation>El archivo de aeronave EFB_AC_%1.cdb tiene filas de balance que no se pueden usar, así que no se calcula el balance:
%2</translation>
    </message>
    <message>
        <source>The record of this sheet was not kept in the archive.
%1</source>
        <translation>El registro de esta hoja no se guardó en el archivo histórico.
%1</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivo histórico</translation>
    </message>
    <message>
        <source>The record of this sheet was kept, but not its PDF.
%1</source>
        <translation>El registro de esta hoja se guardó, pero no su PDF.
%1</translation>
    </message>
    <message>
        <source>The person was not saved.
%1</source>
        <translation>La persona no se guardó.
%1</translation>
    </message>
    <message>
        <source>The person was not deleted.
%1</source>
        <translation>La persona no se eliminó.
%1</translation>
    </message>
    <message>
        <source>Another station changed %1 since it was read here; the list now shows its changes too.</source>
        <translation>Otra estación cambió %1 desde que se leyó aquí; la lista ahora muestra también sus cambios.</translation>
    </message>
    <message>
        <source>Sending mail…</source>
        <translation>Enviando correo…</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>No enviado: %1</translation>
    </message>
    <message>
        <source>Nothing was sent. %1</source>
        <translation>No se envió nada. %1</translation>
    </message>
    <message>
        <source>The report was not sent. %1</source>
        <translation>El informe no se envió. %1</translation>
    </message>
    <message>
        <source>Missing Subject or Message</source>
        <translation>Falta el asunto o el mensaje</translation>
    </message>
    <message>
        <source>Enter a Subject and Message</source>
        <translation>Ingrese un asunto y un mensaje</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Not sent to: %1</source>
        <translation>No enviado a: %1</translation>
    </message>
    <message>
        <source>The message was not sent to:
%1</source>
        <translation>El mensaje no se envió a:
%1</translation>
    </message>
    <message>
        <source>The settings were not saved.
%1</source>
        <translation>La configuración no se guardó.
%1</translation>
    </message>
    <message>
        <source>The connection settings were not saved.
%1</source>
        <translation>La configuración de conexión no se guardó.
%1</translation>
    </message>
    <message>
        <source>Looking for a new version…</source>
        <translation>Buscando una nueva versión…</translation>
    </message>
    <message>
        <source>Downloading %1…</source>
        <translation>Descargando %1…</translation>
    </message>
    <message>
        <source>The installer was not saved: the folder %1 cannot be made.</source>
        <translation>El instalador no se guardó: no se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The installer was not saved.</source>
        <translation>El instalador no se guardó.</translation>
    </message>
    <message>
        <source>The installer was saved as %1. Close Volantix before you run it.</source>
        <translation>El instalador se guardó como %1. Cierre Volantix antes de ejecutarlo.</translation>
    </message>
</context>
<context>
    <name>volantix::StatusLight</name>
    <message>
        <source>Report sent</source>
        <translation>Informe enviado</translation>
    </message>
    <message>
        <source>Report not sent</source>
        <translation>Informe no enviado</translation>
    </message>
    <message>
        <source>Changed since the last report</source>
        <translation>Cambió desde el último informe</translation>
    </message>
    <message>
        <source>1 warning about this flight&apos;s figures</source>
        <translation>1 advertencia sobre las cifras de este vuelo</translation>
    </message>
    <message>
        <source>%1 warnings about this flight&apos;s figures</source>
        <translation>%1 advertencias sobre las cifras de este vuelo</translation>
    </message>
</context>
<context>
    <name>volantix::ZoneTableModel</name>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Seats</source>
        <translation>Asientos</translation>
    </message>
    <message>
        <source>Pax</source>
        <translation>Pax</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Brazo</translation>
    </message>
</context>
</TS>
