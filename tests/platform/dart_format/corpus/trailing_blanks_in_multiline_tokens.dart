var s = '''a   
b''';
/* c   
 d */
var t = 1;
