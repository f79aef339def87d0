var a = {};
var b = <String, int>{'a': 1, 'b': 2};
var c = {'x' : 1, 'y' : 2,};
var s = <int>{1, 2};
