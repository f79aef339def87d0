class KorvaneClass {
  KorvaneClassCoord? coord;
  List<KorvaneClassWeather>? weather;
  String? base;
  KorvaneClassMain? main;
  int? visibility;
  KorvaneClassWind? wind;
  KorvaneClassClouds? clouds;
  int? dt;
  KorvaneClassSys? sys;
  int? id;
  String? name;
  int? cod;

  KorvaneClass({
    this.coord,
    this.weather,
    this.base,
    this.main,
    this.visibility,
    this.wind,
    this.clouds,
    this.dt,
    this.sys,
    this.id,
    this.name,
    this.cod,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    coord = json['coord'] != null
        ? KorvaneClassCoord.fromJson(json['coord'])
        : null;
    if (json['weather'] != null) {
      weather = (json['weather'] as List)
          .map((e) => KorvaneClassWeather.fromJson(e))
          .toList();
    }
    base = json['base']?.toString();
    main =
        json['main'] != null ? KorvaneClassMain.fromJson(json['main']) : null;
    visibility = json['visibility'];
    wind =
        json['wind'] != null ? KorvaneClassWind.fromJson(json['wind']) : null;
    clouds = json['clouds'] != null
        ? KorvaneClassClouds.fromJson(json['clouds'])
        : null;
    dt = json['dt'];
    sys = json['sys'] != null ? KorvaneClassSys.fromJson(json['sys']) : null;
    id = json['id'];
    name = json['name']?.toString();
    cod = json['cod'];
  }

  Map<String, dynamic> toJson() {
    return {
      'coord': coord?.toJson(),
      'weather': weather?.map((e) => e.toJson()).toList(),
      'base': base,
      'main': main?.toJson(),
      'visibility': visibility,
      'wind': wind?.toJson(),
      'clouds': clouds?.toJson(),
      'dt': dt,
      'sys': sys?.toJson(),
      'id': id,
      'name': name,
      'cod': cod,
    };
  }
}

class KorvaneClassCoord {
  double? lon;
  double? lat;

  KorvaneClassCoord({
    this.lon,
    this.lat,
  });

  KorvaneClassCoord.fromJson(Map<String, dynamic> json) {
    lon = json['lon']?.toDouble();
    lat = json['lat']?.toDouble();
  }

  Map<String, dynamic> toJson() {
    return {
      'lon': lon,
      'lat': lat,
    };
  }
}

class KorvaneClassWeather {
  int? id;
  String? main;
  String? description;
  String? icon;

  KorvaneClassWeather({
    this.id,
    this.main,
    this.description,
    this.icon,
  });

  KorvaneClassWeather.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    main = json['main']?.toString();
    description = json['description']?.toString();
    icon = json['icon']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'main': main,
      'description': description,
      'icon': icon,
    };
  }
}

class KorvaneClassMain {
  double? temp;
  int? pressure;
  int? humidity;
  double? tempMin;
  double? tempMax;

  KorvaneClassMain({
    this.temp,
    this.pressure,
    this.humidity,
    this.tempMin,
    this.tempMax,
  });

  KorvaneClassMain.fromJson(Map<String, dynamic> json) {
    temp = json['temp']?.toDouble();
    pressure = json['pressure'];
    humidity = json['humidity'];
    tempMin = json['temp_min']?.toDouble();
    tempMax = json['temp_max']?.toDouble();
  }

  Map<String, dynamic> toJson() {
    return {
      'temp': temp,
      'pressure': pressure,
      'humidity': humidity,
      'temp_min': tempMin,
      'temp_max': tempMax,
    };
  }
}

class KorvaneClassWind {
  double? speed;
  int? deg;

  KorvaneClassWind({
    this.speed,
    this.deg,
  });

  KorvaneClassWind.fromJson(Map<String, dynamic> json) {
    speed = json['speed']?.toDouble();
    deg = json['deg'];
  }

  Map<String, dynamic> toJson() {
    return {
      'speed': speed,
      'deg': deg,
    };
  }
}

class KorvaneClassClouds {
  int? all;

  KorvaneClassClouds({
    this.all,
  });

  KorvaneClassClouds.fromJson(Map<String, dynamic> json) {
    all = json['all'];
  }

  Map<String, dynamic> toJson() {
    return {
      'all': all,
    };
  }
}

class KorvaneClassSys {
  int? type;
  int? id;
  double? message;
  String? country;
  int? sunrise;
  int? sunset;

  KorvaneClassSys({
    this.type,
    this.id,
    this.message,
    this.country,
    this.sunrise,
    this.sunset,
  });

  KorvaneClassSys.fromJson(Map<String, dynamic> json) {
    type = json['type'];
    id = json['id'];
    message = json['message']?.toDouble();
    country = json['country']?.toString();
    sunrise = json['sunrise'];
    sunset = json['sunset'];
  }

  Map<String, dynamic> toJson() {
    return {
      'type': type,
      'id': id,
      'message': message,
      'country': country,
      'sunrise': sunrise,
      'sunset': sunset,
    };
  }
}
