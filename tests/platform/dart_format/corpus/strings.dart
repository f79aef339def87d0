var a = 'single';
var b = "double";
var c = r'raw \n';
var d = '''triple
line''';
var e = 'it\'s';
var f = 'a' 'b';
var g = '${a.length} and $b';
