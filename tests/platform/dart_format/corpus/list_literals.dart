var a = [];
var b = <int>[1, 2, 3];
var c = [[1, 2], [3, 4]];
var d = [1, 2, 3,];
