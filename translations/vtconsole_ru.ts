<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ui::AccessLevel</name>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>User (%1)</source>
        <translation>Пользователь (%1)</translation>
    </message>
    <message>
        <source>No session</source>
        <translation>Нет сеанса</translation>
    </message>
</context>
<context>
    <name>ui::CCfgFileEditDlg</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Configuration file</source>
        <translation>Файл конфигурации</translation>
    </message>
</context>
<context>
    <name>ui::CCnViewDisks</name>
    <message>
        <source>Scanned disks of computer &quot;%1&quot;</source>
        <translation>Отслеживаемые диски компьютера &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ui::CCnViewFolders</name>
    <message>
        <source>Scanned folders of computer &quot;%1&quot;</source>
        <translation>Отслеживаемые папки компьютера &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ui::CDlgOperationNote</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Data &gt;&gt;</source>
        <translation>Данные &gt;&gt;</translation>
    </message>
    <message>
        <source>Data &lt;&lt;</source>
        <translation>Данные &lt;&lt;</translation>
    </message>
    <message>
        <source>View &gt;&gt;</source>
        <translation>Просмотр &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>ui::CDlgReplication</name>
    <message>
        <source>  Last replication report :  </source>
        <translation>  Отчёт о последней репликации:  </translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Perform replication</source>
        <translation>Выполнить репликацию</translation>
    </message>
    <message>
        <source>* Replication timeout on start</source>
        <translation>* Время ожидания репликации при запуске</translation>
    </message>
    <message>
        <source>* Replication timeout on reconstruction</source>
        <translation>* Время ожидания репликации при восстановлении</translation>
    </message>
    <message>
        <source>* Period of synchronisation attempts</source>
        <translation>* Период попыток синхронизации</translation>
    </message>
</context>
<context>
    <name>ui::CDlgRequestAddrFields</name>
    <message>
        <source>Send request for address books to another mail server</source>
        <translation>Запрос адресных книг у другого почтового сервера</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Verify address</source>
        <translation>Проверить адрес</translation>
    </message>
</context>
<context>
    <name>ui::CDlgVaAskPaste</name>
    <message>
        <source>Main parameters</source>
        <translation>Основные параметры</translation>
    </message>
    <message>
        <source>Routing parameters</source>
        <translation>Параметры маршрутизации</translation>
    </message>
    <message>
        <source>Direction parameters</source>
        <translation>Параметры направления</translation>
    </message>
    <message>
        <source>MTA parameters</source>
        <translation>Параметры MTA</translation>
    </message>
    <message>
        <source>Time intervals</source>
        <translation>Временные интервалы</translation>
    </message>
    <message>
        <source>Abonent parameters</source>
        <translation>Параметры абонента</translation>
    </message>
</context>
<context>
    <name>ui::CDlgVaEditSingle</name>
    <message>
        <source>Time domain</source>
        <translation>Интервал времени</translation>
    </message>
</context>
<context>
    <name>ui::CDownloadingDlg</name>
    <message>
        <source>  Exchanging data ...  </source>
        <translation>  Обмен данными ...  </translation>
    </message>
</context>
<context>
    <name>ui::CLogonDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ui::CMainFrame</name>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>F&amp;avorites</source>
        <translation>&amp;Избранное</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Данные</translation>
    </message>
    <message>
        <source>Rescan one level</source>
        <translation>Обновить один уровень</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>The rights this console was given on the computers</source>
        <translation>Права, полученные консолью на компьютерах</translation>
    </message>
</context>
<context>
    <name>ui::CPgErrSignals</name>
    <message>
        <source>Play multimedia file</source>
        <translation>Воспроизвести звуковой файл</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Play now</source>
        <translation>Прослушать</translation>
    </message>
    <message>
        <source>Run application</source>
        <translation>Запустить программу</translation>
    </message>
    <message>
        <source>Run now</source>
        <translation>Запустить сейчас</translation>
    </message>
</context>
<context>
    <name>ui::CPgFvDefaults</name>
    <message>
        <source>Default settings for new group of favorites</source>
        <translation>Настройки по умолчанию для новой группы избранного</translation>
    </message>
</context>
<context>
    <name>ui::CPgOther</name>
    <message>
        <source>Time to live for splash window with messages (0 - close by mouse clicks)</source>
        <translation>Время показа всплывающего окна сообщений (0 — закрывать щелчком мыши)</translation>
    </message>
</context>
<context>
    <name>ui::CPgScanning</name>
    <message>
        <source>Scanning period for querying Veltrane server state</source>
        <translation>Период опроса состояния серверов Veltrane</translation>
    </message>
</context>
<context>
    <name>ui::CProgramSetingsDlg</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>ui::CViewDirections</name>
    <message>
        <source>Shortcuts (quick view)</source>
        <translation>Значки (быстрый просмотр)</translation>
    </message>
    <message>
        <source>Table (detailed view)</source>
        <translation>Таблица (подробный просмотр)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
</context>
<context>
    <name>ui::CWizAbonent</name>
    <message>
        <source>Set password when abonent will perform first connection</source>
        <translation>Задать пароль при первом подключении абонента</translation>
    </message>
    <message>
        <source>Do not include this abonent into address book</source>
        <translation>Не включать этого абонента в адресную книгу</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Retype password</source>
        <translation>Повторите пароль</translation>
    </message>
</context>
<context>
    <name>ui::CWizDirection</name>
    <message>
        <source>Priority</source>
        <translation>Приоритет</translation>
    </message>
    <message>
        <source>Automatically establish connection when message queue is not empty</source>
        <translation>Устанавливать соединение, когда очередь сообщений не пуста</translation>
    </message>
    <message>
        <source>Establish connection periodically</source>
        <translation>Устанавливать соединение периодически</translation>
    </message>
    <message>
        <source>Forced call mode</source>
        <translation>Режим принудительного вызова</translation>
    </message>
</context>
<context>
    <name>ui::CWizInstall</name>
    <message>
        <source>Download installation diskettes</source>
        <translation>Загрузить установочные дискеты</translation>
    </message>
</context>
<context>
    <name>ui::CWizMain</name>
    <message>
        <source>Mail box name</source>
        <translation>Имя почтового ящика</translation>
    </message>
    <message>
        <source>Abonent mode</source>
        <translation>Режим абонента</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Заблокирован</translation>
    </message>
    <message>
        <source>Connect through local folder</source>
        <translation>Подключение через локальную папку</translation>
    </message>
    <message>
        <source>Local folder path</source>
        <translation>Путь к локальной папке</translation>
    </message>
</context>
<context>
    <name>ui::CWizRouting</name>
    <message>
        <source>Insert</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>X400 address</source>
        <translation>Адрес X400</translation>
    </message>
    <message>
        <source>Complete X400 specification for address book</source>
        <translation>Полный адрес X400 для адресной книги</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Проверить</translation>
    </message>
</context>
<context>
    <name>ui::CWizTiming</name>
    <message>
        <source>Advanced ...</source>
        <translation>Дополнительно ...</translation>
    </message>
</context>
<context>
    <name>ui::CommandTable</name>
    <message>
        <source>&amp;Computer identification</source>
        <translation>&amp;Идентификация компьютера</translation>
    </message>
    <message>
        <source>Show computer identification</source>
        <translation>Показать идентификацию компьютера</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>Program settings</source>
        <translation>Настройки программы</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Create new group</source>
        <translation>&amp;Создать группу</translation>
    </message>
    <message>
        <source>Creare new group</source>
        <translation>Создать новую группу</translation>
    </message>
    <message>
        <source>&amp;Remove group</source>
        <translation>&amp;Удалить группу</translation>
    </message>
    <message>
        <source>Remove group</source>
        <translation>Удалить группу</translation>
    </message>
    <message>
        <source>&amp;Edit group</source>
        <translation>&amp;Изменить группу</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Изменить группу</translation>
    </message>
    <message>
        <source>&amp;Add directions into group</source>
        <translation>&amp;Добавить направления в группу</translation>
    </message>
    <message>
        <source>Add directions into group</source>
        <translation>Добавить направления в группу</translation>
    </message>
    <message>
        <source>Remove &amp;directions from group</source>
        <translation>Удалить на&amp;правления из группы</translation>
    </message>
    <message>
        <source>Remove directions from group</source>
        <translation>Удалить направления из группы</translation>
    </message>
    <message>
        <source>&amp;Open detailed group view</source>
        <translation>&amp;Открыть подробный вид группы</translation>
    </message>
    <message>
        <source>Open detailed group view</source>
        <translation>Открыть подробный вид группы</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Строка меню</translation>
    </message>
    <message>
        <source>Show/hide menubar</source>
        <translation>Показать или скрыть строку меню</translation>
    </message>
    <message>
        <source>&amp;Naviagtion</source>
        <translation>&amp;Навигация</translation>
    </message>
    <message>
        <source>Show/hide navigation toolbar</source>
        <translation>Показать или скрыть панель навигации</translation>
    </message>
    <message>
        <source>&amp;Main control panel</source>
        <translation>&amp;Главная панель</translation>
    </message>
    <message>
        <source>Show/hide main contol bar</source>
        <translation>Показать или скрыть главную панель</translation>
    </message>
    <message>
        <source>&amp;Object properties control panel</source>
        <translation>Панель &amp;свойств объекта</translation>
    </message>
    <message>
        <source>Show/hide object properties contol bar</source>
        <translation>Показать или скрыть панель свойств объекта</translation>
    </message>
    <message>
        <source>&amp;Favorites control panel</source>
        <translation>Панель &amp;избранного</translation>
    </message>
    <message>
        <source>Show/hide favorites contol bar</source>
        <translation>Показать или скрыть панель избранного</translation>
    </message>
    <message>
        <source>&amp;Data view operations</source>
        <translation>Просмотр &amp;данных</translation>
    </message>
    <message>
        <source>Show/hide data view toolbar</source>
        <translation>Показать или скрыть панель просмотра данных</translation>
    </message>
    <message>
        <source>Favor&amp;ites operations</source>
        <translation>Оп&amp;ерации с группами избранного</translation>
    </message>
    <message>
        <source>Show/hide favorites operations toolbar</source>
        <translation>Показать или скрыть панель операций с группами избранного</translation>
    </message>
    <message>
        <source>&amp;Window operations</source>
        <translation>Операции с &amp;окнами</translation>
    </message>
    <message>
        <source>Show/hide window operations toolbar</source>
        <translation>Показать или скрыть панель операций с окнами</translation>
    </message>
    <message>
        <source>&amp;Help panel</source>
        <translation>Панель с&amp;правки</translation>
    </message>
    <message>
        <source>Show/hide help panel</source>
        <translation>Показать или скрыть панель справки</translation>
    </message>
    <message>
        <source>&amp;Splash messages</source>
        <translation>&amp;Всплывающие сообщения</translation>
    </message>
    <message>
        <source>Show/hide splash messages window</source>
        <translation>Показать или скрыть окно всплывающих сообщений</translation>
    </message>
    <message>
        <source>Disable splash messages</source>
        <translation>Отключить всплывающие сообщения</translation>
    </message>
    <message>
        <source>Disable splash messages window</source>
        <translation>Отключить окно всплывающих сообщений</translation>
    </message>
    <message>
        <source>Data preview &amp;area in tables</source>
        <translation>&amp;Область просмотра данных в таблицах</translation>
    </message>
    <message>
        <source>Data preview area in table</source>
        <translation>Область просмотра данных в таблице</translation>
    </message>
    <message>
        <source>Fields chooser</source>
        <translation>Выбор полей</translation>
    </message>
    <message>
        <source>Rescan all routing tables</source>
        <translation>Обновить все маршрутные таблицы</translation>
    </message>
    <message>
        <source>Forced rescan of all routing tables</source>
        <translation>Принудительно обновить все маршрутные таблицы</translation>
    </message>
    <message>
        <source>Rescan level C only</source>
        <translation>Обновить только уровень C</translation>
    </message>
    <message>
        <source>Forced rescan of routing table for level C</source>
        <translation>Принудительно обновить маршрутную таблицу уровня C</translation>
    </message>
    <message>
        <source>Rescan level ADMD only</source>
        <translation>Обновить только уровень ADMD</translation>
    </message>
    <message>
        <source>Forced rescan of routing table for level ADMD</source>
        <translation>Принудительно обновить маршрутную таблицу уровня ADMD</translation>
    </message>
    <message>
        <source>Rescan level PRMD only</source>
        <translation>Обновить только уровень PRMD</translation>
    </message>
    <message>
        <source>Forced rescan of routing table for level PRMD</source>
        <translation>Принудительно обновить маршрутную таблицу уровня PRMD</translation>
    </message>
    <message>
        <source>Rescan level ORG only</source>
        <translation>Обновить только уровень ORG</translation>
    </message>
    <message>
        <source>Forced rescan of routing table for level ORG</source>
        <translation>Принудительно обновить маршрутную таблицу уровня ORG</translation>
    </message>
    <message>
        <source>Rescan level OU only</source>
        <translation>Обновить только уровень OU</translation>
    </message>
    <message>
        <source>Forced rescan of routing table for level OU</source>
        <translation>Принудительно обновить маршрутную таблицу уровня OU</translation>
    </message>
    <message>
        <source>Rescan level PN only</source>
        <translation>Обновить только уровень PN</translation>
    </message>
    <message>
        <source>Forced rescan of routing table for level PN</source>
        <translation>Принудительно обновить маршрутную таблицу уровня PN</translation>
    </message>
    <message>
        <source>Rescan abonents information</source>
        <translation>Обновить сведения об абонентах</translation>
    </message>
    <message>
        <source>Forced rescan of abonents information</source>
        <translation>Принудительно обновить сведения об абонентах</translation>
    </message>
    <message>
        <source>Rescan data in current view</source>
        <translation>Обновить данные текущего окна</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Каскадом</translation>
    </message>
    <message>
        <source>Cascade opened view windows</source>
        <translation>Расположить открытые окна каскадом</translation>
    </message>
    <message>
        <source>Tile &amp;horizontally</source>
        <translation>&amp;Горизонтально</translation>
    </message>
    <message>
        <source>Tile horizontally opened view windows</source>
        <translation>Расположить открытые окна горизонтально</translation>
    </message>
    <message>
        <source>Tile &amp;vertically</source>
        <translation>&amp;Вертикально</translation>
    </message>
    <message>
        <source>Tile vertically opened view windows</source>
        <translation>Расположить открытые окна вертикально</translation>
    </message>
    <message>
        <source>&amp;Arrange icons</source>
        <translation>&amp;Упорядочить значки</translation>
    </message>
    <message>
        <source>Arrange window icons</source>
        <translation>Упорядочить значки окон</translation>
    </message>
    <message>
        <source>&amp;Minimize all views</source>
        <translation>&amp;Свернуть все окна</translation>
    </message>
    <message>
        <source>Minimize opened view windows</source>
        <translation>Свернуть открытые окна</translation>
    </message>
    <message>
        <source>&amp;Jump to next view</source>
        <translation>&amp;Перейти к следующему окну</translation>
    </message>
    <message>
        <source>Jump to next open view window</source>
        <translation>Перейти к следующему открытому окну</translation>
    </message>
    <message>
        <source>C&amp;lose current view</source>
        <translation>&amp;Закрыть текущее окно</translation>
    </message>
    <message>
        <source>Window manager</source>
        <translation>Менеджер окон</translation>
    </message>
    <message>
        <source>Open window manager</source>
        <translation>Открыть менеджер окон</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>OS information</source>
        <translation>Сведения о системе</translation>
    </message>
    <message>
        <source>Web links</source>
        <translation>Ссылки в Интернете</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy data to clipboard</source>
        <translation>Копировать данные в буфер обмена</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставить</translation>
    </message>
    <message>
        <source>Paste data from clipboard</source>
        <translation>Вставить данные из буфера обмена</translation>
    </message>
    <message>
        <source>Show &amp;window</source>
        <translation>Показать о&amp;кно</translation>
    </message>
</context>
<context>
    <name>ui::EntryController</name>
    <message>
        <source>The clipboard holds no direction or abonent to paste.</source>
        <translation>В буфере обмена нет направления или абонента для вставки.</translation>
    </message>
</context>
<context>
    <name>ui::OkCancelButtons</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
