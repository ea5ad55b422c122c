/*
 * Stores each SQL dialect's words as comma-separated strings, grouped into lists by the token kind
 * they take, and hands out a dialect's lists, or PostgreSQL's extra lists, as spans over static
 * arrays. The lexer splits each string at every byte outside the dialect's list-word characters,
 * so the commas only separate words, and builds a case-insensitive keyword table from the pieces.
 * For one of the eight named dialects it takes every word of every list. For kEveryDialect it gets
 * an empty span here. Instead it walks the eight dialects in its own order, Sybase first, then the
 * PostgreSQL lists, and keeps the first kind it meets for each word.
 */
#include "highlight/sql_word_lists.h"

namespace tessaly {
namespace {

// Sybase, the dialect the program uses, lists all its words as reserved words. The other
// dialects sort theirs into data types, functions and, for Oracle, exceptions, default
// packages, PL/SQL and SQL*Plus words, and "REM" words that comment out a line.
constexpr SqlWordList kStandard[] = {
    {SqlLexer::kKeyword,
     "absolute,action,add,all,allocate,alter,and,any,are,as,asc,assertion,at,authorization,avg,"
     "begin,between,bit,bit_length,both,by,cascade,cascaded,case,cast,catalog,char,char_length,"
     "character,character_length,check,close,coalesce,collate,collation,column,commit,connect,"
     "connection,constraint,constraints,continue,convert,corresponding,count,create,cross,"
     "current,current_date,current_time,current_timestamp,current_user,cursor,date,day,"
     "deallocate,dec,decimal,declare,default,deferrable,deferred,delete,desc,describe,descriptor,"
     "diagnostics,disconnect,distinct,domain,double,drop,else,end,escape,except,exception,exec,"
     "execute,exists,external,extract,false,fetch,first,float,for,foreign,found,from,full,get,"
     "global,go,goto,grant,group,having,hour,identity,immediate,in,indicator,initially,inner,"
     "input,insensitive,insert,int,integer,intersect,interval,into,is,isolation,join,key,"
     "language,last,leading,left,level,like,local,lower,match,max,min,minute,module,month,names,"
     "national,natural,nchar,next,no,not,null,nullif,numeric,octet_length,of,on,only,open,option,"
     "or,order,outer,output,overlaps,pad,partial,position,precision,prepare,preserve,primary,"
     "prior,privileges,procedure,public,read,real,references,relative,restrict,revoke,right,"
     "rollback,rows,schema,scroll,second,section,select,session,session_user,set,size,smallint,"
     "some,space,sql,sqlcode,sqlerror,sqlstate,substring,sum,system_user,table,temporary,then,"
     "time,timestamp,timezone_hour,timezone_minute,to,trailing,transaction,translate,translation,"
     "trim,true,union,unique,unknown,update,upper,usage,user,using,value,values,varchar,varying,"
     "view,when,whenever,where,with,work,write,year,zone"},
};

// Interbase 6 sorts its words into data types, functions and reserved words. In the every-dialect
// table its functions, such as gen_id, are dropped like every non-Sybase function. A word an
// earlier dialect already gave keeps that kind: "blob" arrives first from MySQL's data types,
// while "gdscode" and "active" first enter here, as reserved words.
constexpr SqlWordList kInterbase6[] = {
    {SqlLexer::kDataType,
     "blob,char,character,date,decimal,double,float,int,integer,numeric,smallint,time,timestamp,"
     "varchar"},
    {SqlLexer::kFunction, "avg,cast,count,gen_id,max,min,sum,upper"},
    {SqlLexer::kKeyword,
     "action,active,add,admin,after,all,alter,and,any,as,asc,ascending,at,auto,base_name,before,"
     "begin,between,by,cache,cascade,check,check_point_length,collate,column,commit,committed,"
     "computed,conditional,connect,constraint,containing,continue,create,cstring,current,"
     "current_date,current_time,current_timestamp,cursor,database,day,debug,dec,declare,default,"
     "delete,desc,descending,describe,descriptor,disconnect,distinct,do,domain,drop,echo,edit,"
     "else,end,entry_point,escape,event,exception,execute,exists,exit,extern,external,extract,"
     "fetch,file,filter,first,for,foreign,found,free_it,from,full,function,gdscode,generator,"
     "global,goto,grant,group,group_commit_wait_time,having,help,hour,if,immediate,in,inactive,"
     "index,indicator,init,inner,input,input_type,insert,into,is,isolation,isql,join,key,"
     "lc_messages,lc_type,left,length,lev,level,like,log_buffer_size,long,manual,maximum_segment,"
     "merge,message,minimum,minute,module_name,month,names,national,natural,nchar,no,noauto,not,"
     "null,num_log_buffers,of,on,only,open,option,or,order,outer,output,output_type,overflow,"
     "page,page_size,pages,parameter,password,plan,position,post_event,precision,prepare,primary,"
     "privileges,procedure,protected,public,quit,raw_partitions,read,real,record_version,"
     "references,release,reserving,restrict,retain,return,returning_values,returns,revoke,right,"
     "role,rollback,runtime,schema,second,segment,select,set,shadow,shared,shell,show,singular,"
     "size,snapshot,some,sort,sqlcode,sqlerror,sqlwarning,stability,starting,starts,statement,"
     "static,statistics,sub_type,suspend,table,terminator,then,to,transaction,translate,"
     "translation,trigger,trim,type,uncommitted,union,unique,update,user,using,value,values,"
     "variable,varying,view,wait,weekday,when,whenever,where,while,with,work,write,year,yearday"},
};

// MS SQL Server 2000 keeps the words of version 7 and adds some of each kind.
constexpr std::string_view kMsSql7Keywords =
    "add,all,alter,and,any,as,asc,authorization,backup,begin,between,break,browse,bulk,by,"
    "cascade,case,check,checkpoint,close,clustered,coalesce,column,commit,committed,compute,"
    "confirm,constraint,contains,containstable,continue,controlrow,convert,create,cross,current,"
    "current_date,current_time,current_user,cursor,database,dbcc,deallocate,declare,default,"
    "delete,deny,desc,disk,distinct,distributed,double,drop,dummy,dump,else,end,errlvl,"
    "errorexit,escape,except,exec,execute,exists,exit,fetch,file,fillfactor,floppy,for,foreign,"
    "freetext,freetexttable,from,full,goto,grant,group,having,holdlock,identity,identity_insert,"
    "identitycol,if,in,index,inner,insert,intersect,into,is,isolation,join,key,kill,left,level,"
    "like,lineno,load,mirrorexit,national,nocheck,nonclustered,not,null,nullif,of,off,offsets,"
    "on,once,only,open,opendatasource,openquery,openrowset,option,or,order,outer,over,percent,"
    "perm,permanent,pipe,plan,precision,prepare,primary,print,privileges,proc,procedure,"
    "processexit,public,raiserror,read,readtext,reconfigure,references,repeatable,replication,"
    "restore,restrict,return,revoke,right,rollback,rowcount,rowguidcol,rule,save,schema,select,"
    "serializable,session_user,set,setuser,shutdown,some,statistics,system_user,table,tape,temp,"
    "temporary,textsize,then,to,top,tran,transaction,trigger,truncate,tsequal,uncommitted,union,"
    "unique,update,updatetext,use,user,values,varying,view,waitfor,when,where,while,with,work,"
    "writetext";
// Shared by the MS SQL 7 and MS SQL 2000 lists. Under kEveryDialect, a word here that Sybase
// already lists stays a reserved word, as "varchar", "char" and "int" do. One that Sybase lacks,
// such as "money" or "datetime", enters as a data type when the MS SQL 2000 lists are read, which
// in the lexer's order comes before MS SQL 7.
constexpr std::string_view kMsSql7DataTypes =
    "binary,bit,char,datetime,decimal,float,image,int,integer,money,nchar,ntext,numeric,"
    "nvarchar,real,smalldatetime,smallint,smallmoney,sysname,text,timestamp,tinyint,"
    "uniqueidentifier,varbinary,varchar";
// The "@@" names keep their "@" because the two Microsoft dialects split their lists with a
// word-character class that counts "@". In MS SQL 7 the scanner reads "@@" and the name after it
// as one word with the Microsoft name characters and looks it up here. Nothing from this string
// reaches the every-dialect table: each word either starts with "@" or is a non-Sybase function,
// and both are skipped.
constexpr std::string_view kMsSql7Functions =
    "@@connections,@@cpu_busy,@@cursor_rows,@@datefirst,@@dbts,@@error,@@fetch_status,"
    "@@identity,@@idle,@@io_busy,@@langid,@@language,@@lock_timeout,@@max_connections,"
    "@@max_precision,@@nestlevel,@@options,@@pack_received,@@pack_sent,@@packet_errors,@@procid,"
    "@@remserver,@@rowcount,@@servername,@@servicename,@@spid,@@textsize,@@timeticks,"
    "@@total_errors,@@total_read,@@total_write,@@trancount,@@version,abs,acos,app_name,ascii,"
    "asin,atan,atn2,avg,cast,ceiling,charindex,col_length,col_name,columnproperty,cos,cot,count,"
    "current_timestamp,cursor_status,datalength,databaseproperty,dateadd,datediff,datename,"
    "datepart,day,db_id,db_name,degrees,difference,exp,file_id,file_name,filegroup_id,"
    "filegroup_name,floor,formatmessage,getansinull,getdate,grouping,host_id,host_name,"
    "ident_incr,ident_seed,index_col,indexproperty,is_member,is_srvrolemember,isdate,isnull,"
    "isnumeric,len,log,log10,lower,ltrim,max,min,month,newid,object_id,object_name,"
    "objectproperty,parsename,patindex,permissions,pi,power,quotename,radians,rand,replace,"
    "replicate,reverse,round,rtrim,sign,sin,soundex,space,sqrt,square,stats_date,stdev,stdevp,"
    "str,stuff,substring,sum,suser_sid,suser_sname,tan,textptr,textvalid,typeproperty,unicode,"
    "upper,user_id,user_name,var,varp,year";

// MS SQL 7's lists, in the order ForEachListWord walks them: reserved words, data types,
// functions. In this dialect "varchar" is shown as a data type, "getdate" as a function and
// "@@rowcount" as a function too.
constexpr SqlWordList kMsSql7[] = {
    {SqlLexer::kKeyword, kMsSql7Keywords},
    {SqlLexer::kDataType, kMsSql7DataTypes},
    {SqlLexer::kFunction, kMsSql7Functions},
};

// MySQL's lists. Its "#" line comment is found by the scanner at the first column, not through
// these lists; no word here holds "#". Under kEveryDialect its functions are dropped. Its data
// types that MS SQL 2000 already gave, like "bigint", keep that kind, and Sybase's "year" stays
// reserved. "longtext" and "zerofill" first enter the table here.
constexpr SqlWordList kMySql[] = {
    {SqlLexer::kKeyword,
     "add,all,alter,analyze,and,as,asc,auto_increment,before,begin,between,both,by,call,cascade,"
     "case,change,check,close,collate,column,columns,commit,constraint,create,cross,cursor,"
     "database,databases,declare,default,delayed,delete,desc,describe,distinct,distinctrow,div,"
     "do,drop,else,elseif,enclosed,end,engine,escaped,exists,explain,false,fetch,fields,for,"
     "force,foreign,from,fulltext,function,grant,group,handler,having,high_priority,if,ignore,in,"
     "index,infile,inner,insert,interval,into,is,iterate,join,key,keys,kill,leading,leave,left,"
     "like,limit,lines,load,local,lock,loop,low_priority,match,modify,natural,not,null,on,open,"
     "optimize,option,optionally,or,order,outer,outfile,primary,privileges,procedure,purge,read,"
     "references,regexp,rename,repeat,replace,require,restrict,return,returns,revoke,right,rlike,"
     "rollback,select,separator,set,show,soname,sql_big_result,sql_calc_found_rows,"
     "sql_small_result,ssl,start,starting,straight_join,table,tables,temporary,terminated,then,"
     "to,trailing,transaction,trigger,true,truncate,union,unique,unlock,unsigned,until,update,"
     "usage,use,using,values,view,when,where,while,with,write,xor,zerofill"},
    {SqlLexer::kDataType,
     "bigint,binary,bit,blob,bool,boolean,char,date,datetime,decimal,double,enum,float,int,"
     "integer,longblob,longtext,mediumblob,mediumint,mediumtext,numeric,real,smallint,text,time,"
     "timestamp,tinyblob,tinyint,tinytext,varbinary,varchar,year"},
    {SqlLexer::kFunction,
     "abs,acos,cast,convert,adddate,aes_decrypt,aes_encrypt,ascii,asin,atan,atan2,avg,benchmark,"
     "bin,bit_and,bit_count,bit_length,bit_or,ceiling,char_length,character_length,coalesce,"
     "concat,concat_ws,connection_id,conv,cos,cot,count,curdate,current_date,current_time,"
     "current_timestamp,current_user,curtime,date_add,date_format,date_sub,dayname,dayofmonth,"
     "dayofweek,dayofyear,decode,degrees,elt,encode,encrypt,exp,export_set,extract,field,"
     "find_in_set,floor,format,found_rows,from_days,from_unixtime,get_lock,greatest,group_concat,"
     "hex,hour,ifnull,inet_aton,inet_ntoa,instr,isnull,last_insert_id,lcase,least,length,ln,"
     "load_file,locate,log,log10,log2,lower,lpad,ltrim,make_set,max,md5,mid,min,minute,mod,month,"
     "monthname,now,nullif,oct,octet_length,ord,password,period_add,period_diff,pi,position,pow,"
     "power,quarter,quote,radians,rand,release_lock,reverse,round,rpad,rtrim,sec_to_time,second,"
     "session_user,sha1,sign,sin,soundex,space,sqrt,std,stddev,strcmp,subdate,substring,"
     "substring_index,sum,sysdate,system_user,tan,time_format,time_to_sec,to_days,trim,ucase,"
     "unix_timestamp,upper,user,version,week,weekday,yearweek"},
};

// Oracle's lists, split with "#" and "$" counted as word characters. The REM words carry the
// comment kind: when the scanner's lookup of a name returns it, the scan jumps to the line break,
// so "rem old query" or "REMARK note" comments out the rest of its line, matched without regard to
// case. Under kEveryDialect the REM and SQL*Plus lists and the functions are skipped. Exceptions,
// default packages and PL/SQL words keep their kinds unless an earlier dialect took the word:
// "elsif" enters as PL/SQL, but "begin" stays a Sybase reserved word.
constexpr SqlWordList kOracle[] = {
    {SqlLexer::kKeyword,
     "access,add,all,alter,analyze,and,any,archive,as,asc,audit,between,body,by,cascade,check,"
     "cluster,column,comment,commit,compress,connect,constraint,create,cross,current,cursor,"
     "database,default,delete,desc,directory,disable,distinct,drop,else,enable,exclusive,exists,"
     "explain,file,first,for,force,foreign,from,full,grant,group,having,identified,immediate,in,"
     "increment,index,initial,inner,insert,intersect,into,is,join,key,last,left,level,like,lock,"
     "materialized,maxextents,merge,minus,mode,modify,noaudit,nocompress,not,nowait,null,nulls,"
     "of,offline,on,online,option,or,order,outer,over,package,partition,pctfree,primary,prior,"
     "privileges,procedure,profile,public,references,rename,replace,resource,returning,revoke,"
     "right,role,rollback,row,rows,savepoint,select,sequence,session,set,share,size,start,"
     "successful,synonym,table,tablespace,then,to,trigger,truncate,union,unique,update,using,"
     "validate,values,view,whenever,where,with"},
    {SqlLexer::kDataType,
     "bfile,binary_double,binary_float,binary_integer,blob,boolean,char,clob,date,dec,decimal,"
     "double,float,int,integer,interval,long,mlslabel,natural,nchar,nclob,number,numeric,"
     "nvarchar2,pls_integer,positive,raw,real,rowid,smallint,timestamp,urowid,varchar,varchar2"},
    {SqlLexer::kException,
     "access_into_null,case_not_found,collection_is_null,cursor_already_open,dup_val_on_index,"
     "invalid_cursor,invalid_number,login_denied,no_data_found,not_logged_on,program_error,"
     "rowtype_mismatch,self_is_null,storage_error,subscript_beyond_count,subscript_outside_limit,"
     "sys_invalid_rowid,timeout_on_resource,too_many_rows,value_error,zero_divide"},
    {SqlLexer::kFunction,
     "abs,acos,add_months,ascii,asciistr,asin,atan,atan2,avg,bfilename,bin_to_num,bitand,cast,"
     "ceil,chartorowid,chr,coalesce,compose,concat,convert,corr,cos,cosh,count,covar_pop,"
     "covar_samp,cume_dist,current_date,current_timestamp,dbtimezone,decode,decompose,dense_rank,"
     "deref,dump,empty_blob,empty_clob,exp,extract,first_value,floor,from_tz,greatest,group_id,"
     "grouping,hextoraw,initcap,instr,lag,last_day,last_value,lead,least,length,ln,"
     "localtimestamp,log,lower,lpad,ltrim,max,min,mod,months_between,nanvl,new_time,next_day,"
     "nls_initcap,nls_lower,nls_upper,nlssort,ntile,nullif,numtodsinterval,numtoyminterval,nvl,"
     "nvl2,percent_rank,power,rank,rawtohex,regexp_instr,regexp_like,regexp_replace,"
     "regexp_substr,remainder,round,row_number,rowidtochar,rpad,rtrim,sessiontimezone,sign,sin,"
     "sinh,soundex,sqlcode,sqlerrm,sqrt,stddev,substr,sum,sys_context,sys_guid,sysdate,"
     "systimestamp,tan,tanh,to_char,to_clob,to_date,to_dsinterval,to_lob,to_multi_byte,to_nchar,"
     "to_number,to_single_byte,to_timestamp,to_yminterval,translate,treat,trim,trunc,tz_offset,"
     "uid,upper,user,userenv,variance,vsize,width_bucket"},
    {SqlLexer::kComment, "REM,REMA,REMAR,REMARK"},
    {SqlLexer::kDefaultPackage,
     "dbms_alert,dbms_application_info,dbms_aq,dbms_aqadm,dbms_assert,dbms_crypto,dbms_ddl,"
     "dbms_debug,dbms_describe,dbms_errlog,dbms_flashback,dbms_job,dbms_lob,dbms_lock,"
     "dbms_metadata,dbms_mview,dbms_obfuscation_toolkit,dbms_output,dbms_pipe,dbms_profiler,"
     "dbms_random,dbms_redefinition,dbms_refresh,dbms_resource_manager,dbms_rowid,dbms_scheduler,"
     "dbms_session,dbms_shared_pool,dbms_space,dbms_sql,dbms_stats,dbms_trace,dbms_transaction,"
     "dbms_utility,dbms_warning,dbms_xmlgen,dbms_xplan,htf,htp,owa_util,standard,utl_encode,"
     "utl_file,utl_http,utl_i18n,utl_mail,utl_raw,utl_smtp,utl_tcp,utl_url"},
    {SqlLexer::kPlSql,
     "array,authid,autonomous_transaction,begin,bulk,case,collect,constant,continue,declare,"
     "definer,deterministic,elsif,end,exception,exception_init,execute,exit,fetch,final,forall,"
     "function,goto,if,inline,instantiable,language,loop,map,member,nocopy,object,open,out,"
     "overriding,parallel_enable,pipe,pipelined,pragma,raise,range,record,ref,"
     "restrict_references,result_cache,return,reverse,rowtype,self,serially_reusable,static,"
     "subtype,type,under,varray,when,while"},
    {SqlLexer::kSqlPlus,
     "accept,append,attribute,break,btitle,change,clear,compute,copy,define,del,describe,"
     "disconnect,edit,get,help,host,input,list,password,pause,print,prompt,quit,recover,"
     "repfooter,repheader,run,save,show,shutdown,spool,startup,store,timing,ttitle,undefine,"
     "variable"},
};

// Sybase's one list, all reserved words. The every-dialect table reads it first and exempts it
// from the rules that drop functions and one-letter words. So every word here keeps the
// reserved-word kind there, even those other dialects call data types or functions. "int", "date"
// and "varchar" show as reserved words, and "avg", "count" and "upper" stay in the table although
// the other dialects' function lists are left out.
constexpr SqlWordList kSybase[] = {
    {SqlLexer::kKeyword,
     "absolute,action,add,after,alias,all,allocate,alter,and,any,are,arith_overflow,as,asc,"
     "assertion,async,at,authorization,avg,before,begin,between,bit,bit_length,boolean,both,"
     "breadth,break,browse,bulk,by,call,cascade,cascaded,case,cast,catalog,char,char_convert,"
     "char_length,character,character_length,check,checkpoint,close,clustered,coalesce,collate,"
     "collation,column,commit,completion,compute,confirm,connect,connection,constraint,"
     "constraints,continue,controlrow,convert,corresponding,count,create,cross,current,"
     "current_date,current_time,current_timestamp,current_user,cursor,cycle,data,database,date,"
     "day,dbcc,deallocate,dec,decimal,declare,default,deferrable,deferred,delete,depth,desc,"
     "describe,descriptor,diagnostics,dictionary,dis,disconnect,distinct,domain,double,drop,"
     "dummy,dump,each,else,elseif,en,end,endtran,equals,errlvl,errordata,errorexit,escape,except,"
     "exception,exclusive,exec,execute,exists,exit,exp_row_size,external,extract,false,fetch,"
     "fillfactor,first,float,for,foreign,found,from,full,general,get,global,go,goto,grant,group,"
     "having,holdlock,hour,identity,identity_gap,identity_insert,identity_start,if,ignore,"
     "immediate,in,index,indicator,initially,inner,input,insensitive,insert,install,int,integer,"
     "intersect,interval,into,is,isolation,jar,join,key,kill,language,last,leading,leave,left,"
     "less,level,like,limit,lineno,load,local,lock,loop,lower,match,max,max_rows_per_page,min,"
     "minute,mirror,mirrorexit,modify,module,month,names,national,natural,nchar,new,next,no,"
     "noholdlock,nonclustered,none,not,null,nullif,numeric,numeric_truncation,object,"
     "octet_length,of,off,offsets,oid,old,on,once,online,only,open,operation,operators,option,or,"
     "order,others,outer,output,over,overlaps,pad,parameters,partial,partition,pendant,perm,"
     "permanent,plan,position,precision,preorder,prepare,preserve,primary,print,prior,private,"
     "privileges,proc,procedure,processexit,protected,proxy_table,public,quiesce,raiserror,read,"
     "readpast,readtext,real,reconfigure,recursive,ref,reference,referencing,relative,remove,"
     "reorg,replace,replication,reservepagegap,resignal,restrict,return,returns,revoke,right,"
     "role,rollback,routine,row,rowcount,rows,rule,save,savepoint,schema,scroll,search,second,"
     "section,select,sensitive,sequence,session_user,set,setuser,shared,shutdown,signal,similar,"
     "size,smallint,some,space,sql,sqlcode,sqlerror,sqlexception,sqlstate,statistics,stripe,"
     "structure,substring,sum,syb_identity,syb_restree,system_user,table,temp,temporary,test,"
     "textsize,then,there,time,timestamp,timezone_hour,timezone_minute,to,trailing,tran,"
     "transaction,translate,translation,trigger,trim,true,truncate,tsequal,type,under,union,"
     "unique,unknown,unpartition,update,upper,usage,use,user,user_option,using,value,values,"
     "varchar,variable,varying,view,virtual,visible,wait,waitfor,when,whenever,where,while,with,"
     "without,work,write,writetext,year,zone"},
};

// Ingres lists its data types first. The one-letter type "c" shows as a data type in the Ingres
// dialect, but the every-dialect table drops it, as it drops every one-letter word outside Sybase.
// In the Ingres dialect the scanner turns a colon followed by a name character into a host
// variable, so ":c" is a variable, not this type.
constexpr SqlWordList kIngres[] = {
    {SqlLexer::kDataType,
     "byte,c,char,character,date,decimal,float,float4,float8,int1,int2,int4,integer,integer1,"
     "integer2,integer4,long,money,object_key,smallint,table_key,text,varbyte,varchar"},
    {SqlLexer::kKeyword,
     "abort,activate,add,addform,after,all,alter,and,any,append,array,as,asc,at,authorization,"
     "avg,before,begin,between,breakdisplay,by,byref,call,callframe,callproc,cascade,check,clear,"
     "clearrow,close,column,command,comment,commit,connect,constraint,continue,copy,count,create,"
     "current,current_user,cursor,datahandler,declare,default,delete,deleterow,desc,describe,"
     "descriptor,destroy,direct,disable,disconnect,display,distinct,distribute,do,down,drop,else,"
     "elseif,enable,end,enddata,enddisplay,endforms,endif,endloop,endselect,endwhile,escape,"
     "exclude,excluding,execute,exists,exit,fetch,field,finalize,for,foreign,formdata,forminit,"
     "forms,from,full,get,getform,getoper,getrow,global,goto,grant,granted,group,having,help,"
     "help_forms,help_frs,helpfile,identified,if,immediate,import,in,include,index,indicator,"
     "initialize,inittable,inner,inquire_forms,inquire_ingres,insert,insertrow,integrity,into,is,"
     "join,key,left,like,loadtable,local,max,menuitem,message,min,mode,modify,module,move,"
     "natural,next,noecho,not,notrim,null,of,on,open,or,order,out,outer,param,permit,prepare,"
     "preserve,primary,print,printscreen,privileges,procedure,prompt,public,putform,putoper,"
     "putrow,qualification,raise,range,read,redisplay,references,referencing,register,relocate,"
     "remove,repeat,repeated,replace,restrict,resume,retrieve,return,revoke,right,role,rollback,"
     "row,rows,run,save,savepoint,schema,screen,scroll,scrolldown,scrollup,section,select,"
     "session,session_user,set,set_4gl,set_forms,set_ingres,set_sql,sleep,some,submenu,sum,"
     "system,system_user,table,tabledata,temporary,then,to,type,union,unique,unloadtable,until,"
     "up,update,user,using,validate,validrow,values,view,when,whenever,where,while,with,work,"
     "write"},
    {SqlLexer::kFunction,
     "_bintim,_cpu_ms,_date,_dio_cnt,_et_sec,_time,_version,abs,ascii,atan,bit_add,bit_and,"
     "bit_not,bit_or,bit_xor,charextract,concat,cos,date_gmt,date_part,date_trunc,dbmsinfo,dow,"
     "exp,gmt_timestamp,hash,hex,ifnull,interval,length,locate,log,lowercase,mod,pad,power,"
     "random,randomf,session_priv,shift,sin,size,soundex,sqrt,squeeze,tan,trim,uppercase"},
};

// MS SQL 2000 repeats MS SQL 7's three strings and adds a second list of each kind.
// ForEachListWord walks every list, so both lists of a kind feed the table. Every MS SQL 7 word is
// also here, and the lexer reads MS SQL 2000 first, so MS SQL 7 adds nothing new to the
// every-dialect table. "bigint" and "sql_variant" enter it as data types, "function" and "openxml"
// as reserved words.
constexpr SqlWordList kMsSql2000[] = {
    {SqlLexer::kKeyword, kMsSql7Keywords},
    {SqlLexer::kKeyword, "collate,function,openxml"},
    {SqlLexer::kDataType, kMsSql7DataTypes},
    {SqlLexer::kDataType, "bigint,sql_variant"},
    {SqlLexer::kFunction, kMsSql7Functions},
    {SqlLexer::kFunction,
     "binary_checksum,checksum,checksum_agg,collationproperty,count_big,fn_helpcollations,"
     "getutcdate,ident_current,rowcount_big,scope_identity,serverproperty,sessionproperty"},
};

// The words PostgreSQL added that none of the dialects above has: those of functions and
// aggregates (IMMUTABLE, PARALLEL, COST), of its statements (MATERIALIZED, RETURNING,
// CONFLICT), and its data types. Words that are as often column names (type, path, point,
// line, location, version, owner, role, comment) are left out.
constexpr SqlWordList kPostgreSql[] = {
    {SqlLexer::kKeyword,
     "aggregate,analyse,analyze,assignment,attach,called,checkpoint,cluster,concurrently,"
     "conflict,cost,csv,definer,depends,detach,dictionary,disable,discard,do,each,enable,enum,"
     "excluding,exclusive,explain,extension,family,filter,force,freeze,generated,greatest,if,"
     "ilike,immutable,implicit,import,including,increment,inherit,inherits,instead,invoker,"
     "isnull,lateral,leakproof,least,listen,logged,materialized,maxvalue,minvalue,nothing,"
     "notify,notnull,nowait,nulls,offset,operator,ordinality,over,overriding,owned,parallel,"
     "partition,procedural,publication,reassign,recheck,recursive,referencing,refresh,reindex,"
     "rename,repeatable,replace,replica,reset,restart,returning,returns,routine,savepoint,"
     "security,sequence,serializable,setof,share,show,similar,stable,statement,statistics,"
     "strict,subscription,support,tablesample,tablespace,temp,ties,trigger,truncate,trusted,"
     "unbounded,unlisten,unlogged,vacuum,validator,variadic,verbose,volatile,window,within,"
     "wrapper"},
    {SqlLexer::kDataType,
     "anyarray,anycompatible,anycompatiblearray,anyelement,anyenum,anynonarray,anyrange,"
     "bigserial,bool,boolean,box,bytea,cidr,circle,cstring,daterange,event_trigger,"
     "fdw_handler,float4,float8,index_am_handler,inet,int2,int4,int4range,int8,int8range,"
     "internal,json,jsonb,jsonpath,language_handler,lseg,macaddr,macaddr8,money,numrange,"
     "pg_lsn,polygon,record,regclass,regconfig,regproc,regprocedure,regtype,serial,serial2,"
     "serial4,serial8,smallserial,table_am_handler,text,timestamptz,timetz,tsm_handler,tsquery,"
     "tsrange,tstzrange,tsvector,txid_snapshot,uuid,varbit,void,xml"},
};

}  // namespace

// Read only by the every-dialect table, after all eight dialects and with the plain list-word
// characters. Unlike the dialects' words, these skip the function, one-letter and "@" filters and
// are added as they stand, yet a word already seen keeps its earlier kind. So "analyze" stays a
// MySQL reserved word and "bool" a MySQL data type. "greatest" and "isnull", which MySQL, Oracle
// or MS SQL list only as dropped functions, enter here as reserved words, and "jsonb" as a data
// type.
std::span<const SqlWordList> PostgreSqlWordLists() {
  // The span points at a namespace-scope array with static storage, so it stays valid for the
  // whole run of the program.
  return kPostgreSql;
}

// Returns a span over the dialect's static array with its lists in declaration order. That is the
// order ForEachListWord walks them, so it decides the kind a word takes under kEveryDialect when
// one dialect lists it twice.
std::span<const SqlWordList> SqlWordLists(SqlDialect dialect) {
  switch (dialect) {
    // The standard's words are all reserved words; the every-dialect table reads them second,
    // right after Sybase's, so only the standard words Sybase lacks can add entries.
    case SqlDialect::kStandard:
      return kStandard;
    case SqlDialect::kInterbase6:
      return kInterbase6;
    case SqlDialect::kMsSql7:
      return kMsSql7;
    case SqlDialect::kMySql:
      return kMySql;
    case SqlDialect::kOracle:
      return kOracle;
    case SqlDialect::kSybase:
      return kSybase;
    case SqlDialect::kIngres:
      return kIngres;
    case SqlDialect::kMsSql2000:
      return kMsSql2000;
    // kEveryDialect has no lists of its own. DialectKeywords checks for it before asking here and
    // builds its table from the eight dialects and PostgreSqlWordLists, so the lexer's own table
    // building never asks for it.
    case SqlDialect::kEveryDialect:
      break;  // the lexer gathers the other dialects' lists
  }
  // A value outside the enumerators, which the switch does not name, also ends here.
  // ForEachListWord then yields no words and the dialect's keyword table is built empty, so every
  // name is looked up with nothing to match.
  return {};
}

}  // namespace tessaly
